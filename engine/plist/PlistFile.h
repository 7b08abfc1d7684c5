#pragma once
// Reading property-list files (XML or binary) whose root is a dictionary.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/plist/PlistDictionary.h"

namespace engine {

// The dictionary in `bytes`, or nullopt when they are not a well-formed property list or its
// root is not a dictionary, when they are over a megabyte, or when a binary list has a string
// that holds a NUL. Logs nothing: the caller knows what the bytes were.
std::optional<PlistDictionary> parsePlistDictionary(std::span<const std::uint8_t> bytes);

// The dictionary of a content file, read through files::readResource and parsed once per name
// for the life of the process (songs are looked up on every tap): every later call for the
// same name returns the same shared dictionary. nullptr when the file is missing (reported by
// files) or malformed (one error line per name); the failure is remembered too.
std::shared_ptr<const PlistDictionary> loadPlistDictionary(std::string_view contentName);

// Drops every remembered file, so the next load reads it again (tests that rewrite a file).
void forgetLoadedPlists();

}  // namespace engine

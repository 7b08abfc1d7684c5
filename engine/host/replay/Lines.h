#pragma once
// Reading a command file line by line, never holding more than a line's limit of it.

#include <iosfwd>
#include <optional>
#include <string>

namespace engine::replay {

// The next line without its newline, or nullopt at the end. A line over kMaxLineLength is cut
// just past the limit (the rest is skipped), so that parseCommand still refuses it.
std::optional<std::string> nextLine(std::istream& in);

}  // namespace engine::replay

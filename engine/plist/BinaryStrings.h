#pragma once
// libplist 2.2 asserts, and so aborts the game, when it hands out a dictionary key that holds a
// NUL (a UTF-16 key with a zero unit), and quietly cuts an ASCII one short. It has no call that
// gives a key with its length, so a binary file is looked over before libplist reads it.

#include <cstdint>
#include <span>

namespace engine {

// False when some string object of the binary property list in `bytes` holds a NUL, or when
// its trailer or offset table do not make sense (libplist would refuse such a file anyway).
// Every object the offset table names is looked at, whatever refers to it, in time linear in
// the size of the file.
bool binaryPlistStringsAreClean(std::span<const std::uint8_t> bytes);

}  // namespace engine

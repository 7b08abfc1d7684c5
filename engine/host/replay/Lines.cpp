/*
 * Takes one character at a time; a last line without a newline still counts, and an empty line is
 * distinct from the end of the input.
 */
#include "engine/host/replay/Lines.h"

#include <istream>

#include "engine/host/replay/Command.h"

namespace engine::replay {

std::optional<std::string> nextLine(std::istream& in) {
    std::string line;
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return line;
        if (line.size() <= kMaxLineLength) line += static_cast<char>(c);
    }
    if (!any) return std::nullopt;
    return line;
}

}  // namespace engine::replay

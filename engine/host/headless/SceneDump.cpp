/*
 * Walks the node tree depth first and appends each node to one string as a JSON object, with its
 * children nested in the last field. The order of the fields is fixed, so two dumps can be
 * compared as text.
 */
#include "engine/host/headless/SceneDump.h"

#include <charconv>
#include <cmath>

#include "engine/base/Json.h"
#include "engine/scene/Node.h"

namespace engine {

std::string formatNumber(float value) {
    // JSON has no way to write infinity or NaN.
    if (!std::isfinite(value)) return "0";
    // Minus zero compares equal to zero, so this assignment replaces it with plain zero.
    if (value == 0) value = 0;  // no "-0"
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

namespace {

void appendNode(std::string& out, const Node& n) {
    auto field = [&](const char* name) {
        out += '"';
        out += name;
        out += "\":";
    };
    // Ends with a comma each time, which is valid only because "children" always follows as the
    // last field.
    auto number = [&](const char* name, float v) {
        field(name);
        out += formatNumber(v);
        out += ',';
    };
    out += '{';
    field("kind");
    json::appendQuoted(out, n.kind());
    out += ',';
    number("tag", static_cast<float>(n.tag()));
    number("z", static_cast<float>(n.zOrder()));
    number("x", n.x());
    number("y", n.y());
    number("width", n.contentSize().width);
    number("height", n.contentSize().height);
    field("anchor");
    out += '[' + formatNumber(n.anchorPoint().x) + ',' + formatNumber(n.anchorPoint().y) + "],";
    number("scaleX", n.scaleX());
    number("scaleY", n.scaleY());
    number("rotation", n.rotation());
    const Color3B c = n.color();
    field("colour");
    out += '[' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + "],";
    number("opacity", n.opacity());
    field("visible");
    out += n.isVisible() ? "true," : "false,";
    // Labels and atlases show their text even when it is empty; other kinds leave the field out.
    // "image" is likewise present only when there is one.
    if (std::string t = n.text(); !t.empty() || std::string(n.kind()) == "label" || std::string(n.kind()) == "atlas") {
        field("text");
        json::appendQuoted(out, t);
        out += ',';
    }
    if (std::string img = n.image(); !img.empty()) {
        field("image");
        json::appendQuoted(out, img);
        out += ',';
    }
    field("children");
    out += '[';
    bool first = true;
    for (const auto& child : n.children()) {
        if (!first) out += ',';
        first = false;
        appendNode(out, *child);
    }
    out += "]}";
}

}  // namespace

std::string dumpScene(const Node& root) {
    std::string out;
    appendNode(out, root);
    return out;
}

}  // namespace engine

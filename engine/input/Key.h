#pragma once
// A key of the keyboard, by the name SDL gives it ("D", "1", "Left", "Return", "Space",
// "Escape"). Names compare without regard to case, so a script may write "key return".

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Key {
public:
    explicit Key(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool is(std::string_view other) const;
    bool isAnyOf(std::initializer_list<std::string_view> names) const;

private:
    std::string name_;
};

}  // namespace engine

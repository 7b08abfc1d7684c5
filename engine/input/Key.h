#pragma once
// A key of the keyboard, by the name SDL gives it ("D", "1", "Left", "Return", "Space",
// "Escape"), or a game pad's button, "Pad " and SDL's name for it ("Pad a", "Pad dpup").
// Names compare without regard to case, so a script may write "key return". A key can be
// told to stand for others as well: a pad's button is then each of the keys the game gave it.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Key {
public:
    explicit Key(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool is(std::string_view other) const;
    bool isAnyOf(std::initializer_list<std::string_view> names) const;

    // A keyboard key's number, to keep it in a store that holds numbers; none for a name SDL
    // does not know (a pad's button among them). And the name back from the number ("" for
    // none).
    static std::optional<int> codeOf(const std::string& name);
    static std::string nameOf(int code);

    // From now on the key `name` is also each of `keys` (replacing what it stood for before).
    static void standFor(const std::string& name, std::vector<std::string> keys);

private:
    std::string name_;
};

}  // namespace engine

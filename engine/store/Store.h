#pragma once
// The persistent settings store: typed values by string key, each read with a default.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Which way a kept value improves.
enum class Better { Lower, Higher };

// What a conditional write found and did.
template <class T>
struct Kept {
    T stored;      // what a read gave just before: the value the new one was measured against
    bool written;  // the new value was strictly better and is now stored
};

// A value to store under a key, in one of the store's three types.
struct Entry {
    std::string key;
    std::variant<bool, int, float> value;
};
// Further writes that go with a conditional one: in the same step, and only when it writes.
using Entries = std::vector<Entry>;

class Store {
public:
    virtual ~Store() = default;

    // A key never written, or written under another type, reads as the default.
    virtual bool readBool(const std::string& key, bool fallback) = 0;
    virtual int readInt(const std::string& key, int fallback) = 0;
    virtual float readFloat(const std::string& key, float fallback) = 0;

    // Each write is committed before it returns.
    virtual void writeBool(const std::string& key, bool value) = 0;
    virtual void writeInt(const std::string& key, int value) = 0;
    virtual void writeFloat(const std::string& key, float value) = 0;

    // Writes `value` only when it is strictly better than what a read with `fallback` gives
    // now, and `withIt` after it. The read, the comparison and the writes are one step of the
    // store, so a worse value can never replace a better one that another copy of the game
    // wrote in between, and no entry of `withIt` is ever stored without the value. No default:
    // a store in front of another must pass these on, or the step would split into a read and
    // a write.
    virtual Kept<int> writeIntIfBetter(const std::string& key, int value, int fallback, Better better,
                                       const Entries& withIt) = 0;
    virtual Kept<float> writeFloatIfBetter(const std::string& key, float value, float fallback, Better better,
                                           const Entries& withIt) = 0;

    // Whatever is stored under the key, as text ("true", "42", "12.5"); nullopt when nothing
    // is. For tools and tests that do not know the key's type.
    virtual std::optional<std::string> readAsText(const std::string&) { return std::nullopt; }

protected:
    template <class T>
    static bool isBetter(T value, T stored, Better better) {
        return better == Better::Lower ? value < stored : value > stored;
    }
};

}  // namespace engine

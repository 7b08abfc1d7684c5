#pragma once
// The persistent settings store: typed values by string key, each read with a default.

#include <optional>
#include <string>

namespace engine {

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

    // Whatever is stored under the key, as text ("true", "42", "12.5"); nullopt when nothing
    // is. For tools and tests that do not know the key's type.
    virtual std::optional<std::string> readAsText(const std::string&) { return std::nullopt; }
};

}  // namespace engine

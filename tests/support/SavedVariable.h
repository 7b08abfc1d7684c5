/*
 * Copies the variable's value at construction and writes it back, or unsets it, at destruction.
 */
#pragma once
// Puts one environment variable back as it was.

#include <cstdlib>
#include <optional>
#include <string>

class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        if (value_) setenv(name_, value_->c_str(), 1);
        else unsetenv(name_);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> value_;
};

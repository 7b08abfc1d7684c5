#pragma once
// The store as the game sees it while a session is recorded: every read that finds something
// other than what the recording already holds for its key (the first read of a key, or one
// after the value changed behind the game's back) is written down as a `store` line, so that a
// replay starts from what the game found and never from what its own folder holds.

#include <map>
#include <string>
#include <utility>

#include "engine/store/Store.h"

namespace engine::replay {

class Recorder;

class RecordingStore final : public Store {
public:
    RecordingStore(Store& store, Recorder& recorder) : store_(store), recorder_(recorder) {}

    bool readBool(const std::string& key, bool fallback) override;
    int readInt(const std::string& key, int fallback) override;
    float readFloat(const std::string& key, float fallback) override;
    void writeBool(const std::string& key, bool value) override;
    void writeInt(const std::string& key, int value) override;
    void writeFloat(const std::string& key, float value) override;
    // Passed on whole, so the store's own one-step comparison runs; what the game learnt of
    // the stored value is recorded as a read.
    Kept<int> writeIntIfBetter(const std::string& key, int value, int fallback, Better better,
                               const Entries& withIt) override;
    Kept<float> writeFloatIfBetter(const std::string& key, float value, float fallback, Better better,
                                   const Entries& withIt) override;
    std::optional<std::string> readAsText(const std::string& key) override { return store_.readAsText(key); }

    // What the game knows of the store, as `store` lines: every key it has read or written,
    // with its last value.
    std::string knownLines() const;

private:
    void read(const std::string& key, const char* type, const std::string& value);
    void wrote(const std::string& key, const char* type, const std::string& value);
    void wrote(const Entries& entries);
    // What a conditional write leaves behind: the stored value read and, when the new one won,
    // it and the entries that go with it written, and the record reached.
    template <class T>
    Kept<T> noted(const std::string& key, T value, const Entries& withIt, const Kept<T>& kept);

    Store& store_;
    Recorder& recorder_;
    std::map<std::string, std::pair<const char*, std::string>> known_;  // type and value
};

}  // namespace engine::replay

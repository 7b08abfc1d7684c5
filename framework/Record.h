#pragma once
// A mode's personal best, read when the mode's screen is built and written only when a run
// beats it strictly.

#include <optional>

#include "framework/StoredKeys.h"

enum class RecordKind {
    Count,  // correct taps: an integer, higher is better
    Time,   // seconds: lower is better, and the stored default means no record yet
    Rate,   // a float, higher is better
};

// Which key holds a mode's record and how its values compare.
struct RecordKey {
    RecordKind kind = RecordKind::Count;
    std::string name;
    float fallback = 0;

    static RecordKey count(const keys::IntKey& k) { return {RecordKind::Count, k.name, static_cast<float>(k.fallback)}; }
    static RecordKey time(const keys::FloatKey& k) { return {RecordKind::Time, k.name, k.fallback}; }
    static RecordKey rate(const keys::FloatKey& k) { return {RecordKind::Rate, k.name, k.fallback}; }
};

class Record {
public:
    Record() = default;
    // Reads the record from `store`, which it is later taken in.
    Record(RecordKey key, engine::Store& store);

    RecordKind kind() const { return key_.kind; }
    // The best a result is measured against: read when the screen was built, and after take
    // the stored best that the result met.
    float value() const { return best_; }
    int count() const { return static_cast<int>(best_); }
    // value() is still the default of a time record: nothing has been set yet.
    bool isNone() const { return key_.kind == RecordKind::Time && best_ == key_.fallback; }

    // A count key written together with the record when a later take sets it (in place of
    // any given before).
    void writeWithIt(const keys::IntKey& key, int value) { withIt_ = {{key.name, value}}; }

    // Stores `result` when it is strictly better than the stored best, which another copy of
    // the game may have improved since the screen was built; the comparison and the write are
    // one step of the store. True when this result set the record. value() becomes the stored
    // best the result was measured against, so a panel built afterwards shows the right best.
    bool take(float result);
    // The last take set the record.
    bool isNew() const { return isNew_; }

private:
    RecordKey key_;
    engine::Store* store_ = nullptr;
    float best_ = 0;
    bool isNew_ = false;
    engine::Entries withIt_;
};

#pragma once
// A mode's personal best, read when the mode's screen is built and written only when a run
// beats it strictly.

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
    explicit Record(RecordKey key);

    RecordKind kind() const { return key_.kind; }
    float value() const { return best_; }
    int count() const { return static_cast<int>(best_); }
    // A time record still at its default: nothing has been set yet.
    bool isNone() const { return key_.kind == RecordKind::Time && best_ == key_.fallback; }
    bool isBeatenBy(float result) const;
    // A result strictly better than the best becomes the best and is stored; true when it did.
    bool take(float result);

private:
    RecordKey key_;
    float best_ = 0;
};

/*
 * Reads a best from the store as an integer or a float key, depending on the kind, and replaces it
 * through a single compare-and-write. Whether or not the result wins, take copies the stored value
 * back into best_.
 */
#include "framework/Record.h"

namespace {
engine::Better betterOf(RecordKind kind) { return kind == RecordKind::Time ? engine::Better::Lower : engine::Better::Higher; }
}  // namespace

Record::Record(RecordKey key, engine::Store& store) : key_(std::move(key)), store_(&store) {
    if (key_.kind == RecordKind::Count)
        best_ = static_cast<float>(keys::read(store, keys::IntKey{key_.name, static_cast<int>(key_.fallback)}));
    else
        best_ = keys::read(store, keys::FloatKey{key_.name, key_.fallback});
}

bool Record::take(float result) {
    if (!store_) return false;  // a mode without a record of its own
    const engine::Better better = betterOf(key_.kind);
    if (key_.kind == RecordKind::Count) {
        // The result is cut to a whole number before it is compared: 12.9 counts as 12 and does
        // not beat a stored 12.
        const auto kept = keys::writeIfBetter(*store_, keys::IntKey{key_.name, static_cast<int>(key_.fallback)},
                                              static_cast<int>(result), better, withIt_);
        best_ = static_cast<float>(kept.stored);
        isNew_ = kept.written;
    } else {
        const auto kept = keys::writeIfBetter(*store_, keys::FloatKey{key_.name, key_.fallback}, result, better, withIt_);
        best_ = kept.stored;
        isNew_ = kept.written;
    }
    return isNew_;
}

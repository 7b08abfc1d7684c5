#include "framework/Record.h"

namespace {
engine::Better betterOf(RecordKind kind) { return kind == RecordKind::Time ? engine::Better::Lower : engine::Better::Higher; }
}  // namespace

Record::Record(RecordKey key) : key_(std::move(key)) {
    if (key_.kind == RecordKind::Count)
        best_ = static_cast<float>(keys::read(keys::IntKey{key_.name, static_cast<int>(key_.fallback)}));
    else
        best_ = keys::read(keys::FloatKey{key_.name, key_.fallback});
}

bool Record::take(float result) {
    const engine::Better better = betterOf(key_.kind);
    if (key_.kind == RecordKind::Count) {
        const auto kept = keys::writeIfBetter(keys::IntKey{key_.name, static_cast<int>(key_.fallback)},
                                              static_cast<int>(result), better, withIt_);
        best_ = static_cast<float>(kept.stored);
        isNew_ = kept.written;
    } else {
        const auto kept = keys::writeIfBetter(keys::FloatKey{key_.name, key_.fallback}, result, better, withIt_);
        best_ = kept.stored;
        isNew_ = kept.written;
    }
    return isNew_;
}

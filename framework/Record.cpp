#include "framework/Record.h"

Record::Record(RecordSpec spec) : spec_(std::move(spec)) {
    if (spec_.kind == RecordKind::Count)
        best_ = static_cast<float>(keys::read(keys::IntKey{spec_.key, static_cast<int>(spec_.fallback)}));
    else
        best_ = keys::read(keys::FloatKey{spec_.key, spec_.fallback});
}

bool Record::isBeatenBy(float result) const {
    return spec_.kind == RecordKind::Time ? result < best_ : result > best_;
}

bool Record::take(float result) {
    if (!isBeatenBy(result)) return false;
    best_ = result;
    if (spec_.kind == RecordKind::Count)
        keys::write(keys::IntKey{spec_.key, 0}, static_cast<int>(result));
    else
        keys::write(keys::FloatKey{spec_.key, 0}, result);
    return true;
}

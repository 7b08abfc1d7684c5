#include "framework/Record.h"

Record::Record(RecordKey key) : key_(std::move(key)) {
    if (key_.kind == RecordKind::Count)
        best_ = static_cast<float>(keys::read(keys::IntKey{key_.name, static_cast<int>(key_.fallback)}));
    else
        best_ = keys::read(keys::FloatKey{key_.name, key_.fallback});
}

bool Record::isBeatenBy(float result) const {
    return key_.kind == RecordKind::Time ? result < best_ : result > best_;
}

bool Record::take(float result) {
    if (!isBeatenBy(result)) return false;
    best_ = result;
    if (key_.kind == RecordKind::Count)
        keys::write(keys::IntKey{key_.name, 0}, static_cast<int>(result));
    else
        keys::write(keys::FloatKey{key_.name, 0}, result);
    return true;
}

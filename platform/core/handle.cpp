/*
 * Hands out and recycles the table slots behind object ids.
 */
#include "platform/core/handle.h"

#include <cassert>

namespace eng {

ObjectId ObjectTable::Add(Object* object) {
    assert(object && !object->table_);
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    object->id_ = {index, slots_[index].generation};
    object->table_ = this;
    return object->id_;
}

void ObjectTable::Remove(Object* object) {
    if (!object || object->table_ != this) return;
    Slot& s = slots_[object->id_.index];
    s.object = nullptr;
    // Ids given out earlier stop matching: {3, 1} reads null once slot 3 is at generation 2, even
    // after reuse. Wrapping skips the reserved 0.
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(object->id_.index);
    object->table_ = nullptr;
}

}  // namespace eng

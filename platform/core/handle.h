// Weak handles to engine objects.
//
// Every GameObject and every component is registered in its engine's ObjectTable
// under a small id with a generation counter. A Ref<T> keeps the id, not a pointer,
// so it reads as null once the target has been destroyed instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class ObjectTable;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  ///< 0 never names a live object
    friend bool operator==(ObjectId, ObjectId) = default;
};

/// Base of everything a Ref can point at (game objects and components).
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    ObjectId id() const { return id_; }
    ObjectTable* table() const { return table_; }

private:
    friend class ObjectTable;
    ObjectId id_;
    ObjectTable* table_ = nullptr;
};

class ObjectTable {
public:
    ObjectId Add(Object* object);
    void Remove(Object* object);
    Object* Get(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    size_t LiveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// Weak reference to a GameObject or a component. Reads null after the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, refs are assigned from pointers everywhere
        if (target && target->table()) {
            table_ = target->table();
            id_ = target->id();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return table_ ? static_cast<T*>(table_->Get(id_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { table_ = nullptr; id_ = {}; }

private:
    ObjectTable* table_ = nullptr;
    ObjectId id_;
};

}  // namespace eng

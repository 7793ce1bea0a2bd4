// Component classes known by name, for level data.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/class_info.h"

namespace eng {

// The map holds only the ClassInfo's address, so that object must outlive the registry. A second
// class registered under the same name replaces the first. The transparent std::less<> lets Find
// search by string_view directly.
class Registry {
public:
    template <class T>
    void Register() {
        const ClassInfo& info = ClassOf<T>();
        classes_[info.name] = &info;
    }
    const ClassInfo* Find(std::string_view name) const {
        auto it = classes_.find(name);
        return it == classes_.end() ? nullptr : it->second;
    }
    const std::map<std::string, const ClassInfo*, std::less<>>& all() const { return classes_; }

private:
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace eng

// Shared run-time assets (meshes, textures, sounds) kept by name.
//
// Modules keep what they build here; ReleaseUnused drops every asset that nothing
// outside the cache holds any more.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AssetCache {
public:
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    void Put(std::string name, std::shared_ptr<void> asset) { assets_[std::move(name)] = std::move(asset); }
    /// Drops unreferenced assets; returns how many.
    int ReleaseUnused();
    size_t size() const { return assets_.size(); }

private:
    std::map<std::string, std::shared_ptr<void>, std::less<>> assets_;
};

}  // namespace eng

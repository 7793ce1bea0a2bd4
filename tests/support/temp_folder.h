// TempFolder: a fresh folder in the temporary directory for one test, removed with what is in it
// at the end (also when the test made it read-only). Declare it before a world whose preferences
// it holds, so that it outlives the store.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

struct TempFolder {
    explicit TempFolder(const std::string& prefix = "tb-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        if (path.empty()) return;
        ::chmod(path.c_str(), 0755);  // a test may have made it read-only
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The path of `name` in the folder.
    std::string File(const std::string& name) const { return (path / name).string(); }
    /// Names of the entries of the folder, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path path;
};

}  // namespace test_support

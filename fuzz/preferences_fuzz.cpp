// Fuzzes the preferences file: any bytes either read as a store or are refused with a line
// number; what reads back writes out to a text that reads back the same. The store opened on
// the same bytes sets a damaged file aside, keeps what still reads, and never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/prefs/preferences.h"
#include "platform/prefs/preferences_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    eng::PreferenceValues values;
    std::string error;
    if (eng::ParsePreferences(text, values, error)) {
        const std::string again = eng::FormatPreferences(values);
        eng::PreferenceValues back;
        if (!eng::ParsePreferences(again, back, error) || back != values) std::abort();  // a save that does not read back
    } else if (error.rfind("line ", 0) != 0) {
        std::abort();  // every refusal names its line
    }

    static const std::filesystem::path folder = [] {
        auto f = std::filesystem::temp_directory_path() / ("tb_fuzz_prefs_" + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "preferences.txt").string();
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(size));
    eng::Logger log;
    log.StartCapture();
    eng::PreferencesStore store(file, log);
    store.SetInt("Coins", store.GetInt("Coins") + 100);
    if (!store.Flush()) std::abort();
    return 0;
}

// Fuzzes the level-data loader: a build list, a template and a scene, read, built, placed and
// run for a frame. Whatever the bytes, the loader reports errors and never crashes.
//
// Input: the scene, optionally followed by "\n----\n" and a template file, then "\n----\n" and
// a build list. Without a build list the scene is the only entry.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/level_data.h"

namespace {

namespace fs = std::filesystem;

/// Every kind of field the loader reads, so that values of every type reach their readers.
class FuzzProbe : public eng::Behaviour {
public:
    ENG_COMPONENT(FuzzProbe)
    static void Describe(eng::ClassBuilder<FuzzProbe>& c) {
        c.Field("label", &FuzzProbe::label);
        c.Field("amount", &FuzzProbe::amount);
        c.Field("count", &FuzzProbe::count);
        c.Field("on", &FuzzProbe::on);
        c.Field("where", &FuzzProbe::where);
        c.Field("tint", &FuzzProbe::tint);
        c.Field("target", &FuzzProbe::target);
        c.Field("buddy", &FuzzProbe::buddy);
        c.Field("list", &FuzzProbe::list);
        c.Field("numbers", &FuzzProbe::numbers);
    }
    std::string label;
    float amount = 0;
    int32_t count = 0;
    bool on = false;
    eng::Vec3 where{0};
    eng::Color tint;
    eng::Ref<eng::GameObject> target;
    eng::Ref<FuzzProbe> buddy;
    std::vector<eng::Ref<eng::GameObject>> list;
    std::vector<float> numbers;
};

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("tb_fuzz_level_" + std::to_string(::getpid()));
        fs::create_directories(f / "scenes");
        fs::create_directories(f / "templates");
        return f;
    }();
    return folder;
}

void Write(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void RegisterProbe(eng::Registry& r) { r.Register<FuzzProbe>(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "\n----\n";
    std::string_view parts[3] = {input, "", R"({"scenes": ["Fuzz"]})"};
    for (int i = 0; i < 2; ++i) {
        auto at = parts[i].find(kSeparator);
        if (at == std::string_view::npos) break;
        parts[i + 1] = parts[i].substr(at + kSeparator.size());
        parts[i] = parts[i].substr(0, at);
    }
    const fs::path& folder = Folder();
    Write(folder / "scenes/Fuzz.json", parts[0]);
    Write(folder / "templates/Fuzz.json", parts[1].empty() ? R"({"name": "FuzzTemplate"})" : parts[1]);
    Write(folder / "build.json", parts[2]);

    eng::ValidateLevelData(folder, RegisterProbe);

    eng::Engine engine;
    engine.log().SetEchoToStderr(false);
    RegisterProbe(engine.registry());
    std::vector<eng::LoadError> errors;
    if (auto level = eng::LevelData::Open(folder, errors)) {
        engine.UseLevelData(level);
        if (!level->buildList().empty() && !level->buildList()[0].empty()) engine.LoadSceneNow(level->buildList()[0]);
        engine.Tick(0.02f);
    }
    for (auto& e : errors) (void)e.ToString();
    return 0;
}

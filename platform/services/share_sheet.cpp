/*
 * Puts a share request on an overlay panel: the request is recorded, the panel is built on first
 * use, and the file is decoded into a texture that the panel refers to by name. The helpers beside
 * it pick a cache folder and replace files through a rename.
 */
#include "platform/services/share_sheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stb/stb_image.h>

#include "platform/core/engine.h"
#include "platform/render/render_library.h"
#include "platform/services/service_settings.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr int kSheetSortOrder = 1002;

/// Reads a PNG into a texture (rows flipped: textures keep the bottom row first).
std::shared_ptr<Texture> LoadPicture(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The 3 asks for RGB whatever the file holds, which is why the index below steps by 3 and the
    // alpha is set to 1.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!pixels) return nullptr;
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
            // In a picture 4 rows high, file row 0 lands in texture row 3.
            t->SetPixel(x, h - 1 - y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1});
        }
    stbi_image_free(pixels);
    return t;
}

}  // namespace

std::string ProductName() { return "Tank Battle"; }

std::string TemporaryCachePath(Engine& engine) {
    fs::path folder;
    const ServiceSettings& s = ServiceSettingsOf(engine);
    // The first usable choice wins. A relative XDG_CACHE_HOME or HOME is passed over, so neither
    // can make the folder depend on the working directory.
    if (!s.cacheFolder.empty()) folder = s.cacheFolder;
    else if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') folder = fs::path(xdg) / "tankbattle";
    else if (const char* home = std::getenv("HOME"); home && *home == '/') folder = fs::path(home) / ".cache" / "tankbattle";
    else folder = fs::temp_directory_path() / "tankbattle";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine.log().Warn("cannot make the cache folder {}: {}", folder.string(), ec.message());
        return {};
    }
    return folder.string();
}

bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    // The temporary file lies beside the target so that the rename can swap it in as one step; if
    // writing fails, the old file is untouched.
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // This also catches a failed open, since a stream in a failed state stays failed through
        // write and flush. The block then closes the file before it is renamed.
        if (!out.flush()) {
            error = "cannot write " + tmp;
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        return false;
    }
    return true;
}

void ShareSheet::Share(const std::string& filePath, const std::string& title, const std::string& text) {
    ++shares_;
    lastText_ = text;
    lastFile_ = filePath;
    engine_.log().Info("share sheet: \"{}\" with {}", title, filePath);
    // The callback captures `this`, so the sheet must stay at its address as long as the panel's
    // button can be clicked.
    if (!panel_.root) panel_ = OverlayPanel::Make(engine_, "ShareSheet", kSheetSortOrder, [this] { panel_.Hide(); });
    std::string picture;
    if (auto* library = engine_.Get<RenderLibrary>()) {
        // a fresh name per share: the library keeps each picture it hands out
        picture = "shared-picture-" + std::to_string(shares_);
        // The lambda holds the shared pointer and keeps the texture alive for as long as the
        // library keeps the lambda. When the file cannot be decoded the name is cleared, and Show
        // then hides the picture.
        std::shared_ptr<Texture> t = LoadPicture(filePath);
        if (t) library->AddTexture(picture, [t] { return t; });
        else picture.clear();
    }
    panel_.Show("SHARE " + title, text, picture);
}

}  // namespace eng

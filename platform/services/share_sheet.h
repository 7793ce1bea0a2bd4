// Stand-in for the platform's share sheet and the application services sharing needs: the
// temporary cache folder, writing a file, and the product name.
//
//   sheet->Share(path, eng::ProductName(), "Play with me!\nhttps://...");
//
// The sheet shows the title, the text and the picture of the file (a PNG) on a panel above the
// game until the player closes it. It never sends anything anywhere.
//
// Dependencies: stb_image (reading the PNG back), the UI module, the render library.
#pragma once

#include <string>
#include <vector>

#include "platform/core/subsystem.h"
#include "platform/services/overlay_panel.h"

namespace eng {

class Engine;

/// The application's name as the player sees it.
std::string ProductName();
/// The temporary cache folder: ServiceSettings::cacheFolder, else $XDG_CACHE_HOME/tankbattle or
/// ~/.cache/tankbattle; created when missing. Empty (with a log line) when none can be made.
std::string TemporaryCachePath(Engine& engine);
/// Writes the bytes to `path` through a temporary file renamed over it; false with `error` set.
bool WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error);

class ShareSheet : public Subsystem {
public:
    explicit ShareSheet(Engine& engine) : engine_(engine) {}

    /// Opens the sheet with one file attached.
    void Share(const std::string& filePath, const std::string& title, const std::string& text);

    int shares() const { return shares_; }
    const std::string& lastText() const { return lastText_; }
    const std::string& lastFile() const { return lastFile_; }
    bool showing() const { return panel_.showing(); }
    GameObject* closeButton() const { return panel_.showing() ? panel_.close.get() : nullptr; }

private:
    Engine& engine_;
    OverlayPanel panel_;
    int shares_ = 0;
    std::string lastText_, lastFile_;
};

}  // namespace eng

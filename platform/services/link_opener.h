// The link opener: hands a web or mail address to the desktop's opener (xdg-open), which
// leaves the game for the browser or the mail program.
//
//   eng::OpenLink(engine(), "https://example.org/store");   // false (and a log line) when refused
//
// Only http://, https:// and mailto: links with something after the scheme and no spaces or
// control characters are opened. The opener is started with an argument vector (never through
// a shell) and is not waited for; the game goes on at once.
//
// The program installs a LinkOpener module with the real launcher. Without the module nothing
// is launched: OpenLink logs and returns false, so tests never start a browser. Tests that want
// to see what would be opened install a LinkOpener with a recording launcher.
//
// Dependencies: POSIX fork/execvp/waitpid (link_opener.cpp only).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/subsystem.h"

namespace eng {

class Engine;
class Logger;

/// True for the links the opener accepts (see above).
bool IsOpenableLink(std::string_view url);

/// Starts `argv[0]` (looked up in PATH) with the arguments and does not wait for it to end; the
/// program is detached, so it leaves no zombie behind. False with `error` set when it could not
/// be started (for example when it is not installed).
bool LaunchDetached(const std::vector<std::string>& argv, std::string& error);

class LinkOpener : public Subsystem {
public:
    /// Starts a program from an argument vector; false with the reason in `error`.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    /// `opener` is the program the link is handed to as its one argument.
    explicit LinkOpener(Logger& log, Launcher launcher = LaunchDetached, std::string opener = "xdg-open");

    /// Opens a link; false (with a log line saying why) when it is refused or the opener fails.
    bool Open(std::string_view url);

private:
    Logger& log_;
    Launcher launcher_;
    std::string opener_;
};

/// Opens a link through the engine's LinkOpener; false with a log line when there is none.
bool OpenLink(Engine& engine, std::string_view url);

}  // namespace eng

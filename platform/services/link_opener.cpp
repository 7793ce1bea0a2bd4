/*
 * Turns a link into a running desktop program: the url is checked against a short list of schemes,
 * packed as the one argument after the opener's name, and passed to a launcher callback. The
 * default launcher forks twice and learns through a close-on-exec pipe whether the exec worked, so
 * a missing program comes back as an error. OpenLink finds the module in the engine and, like
 * Open, reports failure by a log line and false.
 */
#include "platform/services/link_opener.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace eng {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "mailto:"};
    for (std::string_view scheme : kSchemes) {
        if (!StartsWithNoCase(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        if (rest.empty()) return false;
        for (char ch : rest) {
            // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would fail the <=
            // 0x20 test without this cast.
            auto c = static_cast<unsigned char>(ch);
            if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
        }
        return true;
    }
    return false;
}

bool LaunchDetached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    // Everything the children need is made before forking: after fork only exec and plain
    // system calls are safe.
    std::vector<char*> args;
    // The pointers borrow the strings of `argv`, which stay alive until the exec; execvp finds the
    // end of the list by the null.
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int report[2];  // the grandchild writes errno here when exec fails; exec closes it otherwise
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        int e = errno;
        close(report[0]);
        close(report[1]);
        error = std::string("cannot fork: ") + std::strerror(e);
        return false;
    }
    if (child == 0) {
        // The middle child forks the opener and ends at once, so the opener is adopted by init
        // and never becomes our zombie.
        close(report[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            execvp(args[0], args.data());
            int e = errno;
            (void)!write(report[1], &e, sizeof e);
            _exit(127);
        }
        if (grandchild < 0) {
            int e = errno;
            (void)!write(report[1], &e, sizeof e);
        }
        _exit(0);
    }
    // The parent has to drop its write end before reading: read sees end of file only when no
    // write end is left, so it would block forever after a successful exec.
    close(report[1]);
    int status = 0;
    // This waits for the middle child only, so it returns soon even if the opener runs for hours.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execErrno = 0;
    ssize_t got;
    do {
        got = read(report[0], &execErrno, sizeof execErrno);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A whole int means the second fork or the exec failed, for example with ENOENT for an unknown
    // program. After a good exec the pipe is just closed, `got` is 0 and the launch counts as
    // started.
    if (got == static_cast<ssize_t>(sizeof execErrno)) {
        error = "cannot start " + argv[0] + ": " + std::strerror(execErrno);
        return false;
    }
    return true;
}

LinkOpener::LinkOpener(Logger& log, Launcher launcher, std::string opener)
    : log_(log), launcher_(std::move(launcher)), opener_(std::move(opener)) {}

bool LinkOpener::Open(std::string_view url) {
    if (!IsOpenableLink(url)) {
        log_.Warn("link opener: refused \"{}\" (only http, https and mailto links are opened)", url);
        return false;
    }
    std::string error;
    // The empty test comes first because calling an empty std::function throws; `error` is then
    // still empty and the log says "no launcher".
    if (!launcher_ || !launcher_({opener_, std::string(url)}, error)) {
        log_.Warn("link opener: could not open \"{}\": {}", url, error.empty() ? "no launcher" : error);
        return false;
    }
    log_.Info("link opener: opened \"{}\"", url);
    return true;
}

bool OpenLink(Engine& engine, std::string_view url) {
    if (auto* opener = engine.Get<LinkOpener>()) return opener->Open(url);
    engine.log().Warn("link opener: no link opener in this program; \"{}\" not opened", url);
    return false;
}

}  // namespace eng

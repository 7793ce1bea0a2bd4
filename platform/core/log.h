// Diagnostic log of the engine.
//
// Every quoted log line of the game goes through a Logger. Lines go to standard
// error and, once a file is attached, to a log file; tests capture the lines in
// memory instead. The Engine owns one Logger; modules that live without an engine
// (the preferences store, for example) take a Logger by reference.
//
// Dependencies: fmt for formatting.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class Logger {
public:
    Logger() = default;
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    /// Writes one line. Plain game lines use Info; the level only adds a prefix.
    void Write(LogLevel level, std::string_view line);

    template <typename... Args>
    void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Warn(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    /// Also appends every line to this file (created or appended). Returns false when it cannot be
    /// opened. The file is rotated when it reaches `maxBytes`: it becomes "<path>.1" (replacing the
    /// one before) and a new file starts, so the log keeps at most about twice that much. A file
    /// that stops taking lines (full disk) is said once on standard error and then left alone.
    bool AttachFile(const std::string& path, size_t maxBytes = kDefaultLogFileBytes);
    static constexpr size_t kDefaultLogFileBytes = 256 * 1024;
    /// Turns writing to standard error on or off (on by default).
    void SetEchoToStderr(bool on) { echo_ = on; }

    /// Starts keeping lines in memory (for tests); stderr echo is turned off meanwhile.
    void StartCapture();
    /// The lines kept since StartCapture, without level prefixes.
    const std::vector<std::string>& Captured() const { return captured_; }
    /// True when some captured line contains the text.
    bool CapturedContains(std::string_view text) const;
    void ClearCaptured() { captured_.clear(); }

private:
    bool echo_ = true;
    bool capturing_ = false;
    bool OpenFileLocked(bool rotate);
    void WriteFileLocked(std::string_view text);

    std::FILE* file_ = nullptr;
    std::string filePath_;
    size_t fileBytes_ = 0;      // size of the attached file
    size_t maxFileBytes_ = 0;
    std::vector<std::string> captured_;
    std::mutex mutex_;  // the game is single-threaded; the lock only guards asynchronous loaders
};

}  // namespace eng

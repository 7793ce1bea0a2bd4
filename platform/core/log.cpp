/*
 * Sends each line to up to three places: memory, standard error and a log file of limited size.
 * Write takes the lock, and the functions ending in Locked count on it being held. A null file_
 * means there is no file; a failed open or write leaves it null, so later lines skip the file.
 */
#include "platform/core/log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace eng {

Logger::~Logger() {
    if (file_) std::fclose(file_);
}

void Logger::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (capturing_) captured_.emplace_back(line);
    if (echo_) std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    if (file_) WriteFileLocked(fmt::format("{}{}\n", prefix, line));
}

bool Logger::AttachFile(const std::string& path, size_t maxBytes) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
    filePath_ = path;
    maxFileBytes_ = maxBytes;
    return OpenFileLocked(false);
}

// A missing file sets `ec`, so it is created and counted from zero. An existing one is moved aside
// when asked for or when already full, for example 262144 bytes with the default limit.
bool Logger::OpenFileLocked(bool rotate) {
    std::error_code ec;
    auto size = std::filesystem::file_size(filePath_, ec);
    if (!ec && (rotate || size >= maxFileBytes_)) {
        std::filesystem::rename(filePath_, filePath_ + ".1", ec);  // the one before goes
        size = 0;
    }
    file_ = std::fopen(filePath_.c_str(), "a");
    fileBytes_ = ec ? 0 : static_cast<size_t>(size);
    return file_ != nullptr;
}

void Logger::WriteFileLocked(std::string_view text) {
    // With a limit of 100 and 90 bytes used, a text of 20 starts a new file. An empty file takes
    // any line, however long.
    if (fileBytes_ + text.size() > maxFileBytes_ && fileBytes_ > 0) {
        std::fclose(file_);
        if (!OpenFileLocked(true)) {
            std::fprintf(stderr, "warning: cannot write the log file %s any more (%s); logging to standard error only\n",
                         filePath_.c_str(), std::strerror(errno));
            return;
        }
    }
    // Cleared so that an old error is not named as the cause. Flushing each line shows a failure
    // at once.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
    if (!written) {
        std::fprintf(stderr, "warning: cannot write the log file %s (%s); logging to standard error only\n",
                     filePath_.c_str(), errno ? std::strerror(errno) : "write failed");
        std::fclose(file_);
        file_ = nullptr;
        return;
    }
    fileBytes_ += text.size();
}

void Logger::StartCapture() {
    capturing_ = true;
    echo_ = false;
    captured_.clear();
}

bool Logger::CapturedContains(std::string_view text) const {
    for (const auto& l : captured_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace eng

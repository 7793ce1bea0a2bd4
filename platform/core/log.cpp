#include "platform/core/log.h"

namespace eng {

Logger::~Logger() {
    if (file_) std::fclose(file_);
}

void Logger::Write(LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (capturing_) captured_.emplace_back(line);
    if (echo_) fmt::print(stderr, "{}{}\n", prefix, line);
    if (file_) {
        fmt::print(file_, "{}{}\n", prefix, line);
        std::fflush(file_);
    }
}

bool Logger::AttachFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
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

// Whole-file reads and writes for the preferences tests, beside the tests' temporary folder.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

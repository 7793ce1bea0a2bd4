// Runs the real tankbattle program (TB_PROGRAM, set by the test's CMakeLists) and keeps its
// exit code and everything it printed.
#pragma once

#include <cstdio>
#include <string>

#include <sys/wait.h>

struct ProgramRun {
    int code = -1;        ///< exit code; -1 when it did not exit normally
    std::string output;   ///< standard output and standard error
};

inline ProgramRun RunProgram(const std::string& args) {
    ProgramRun r;
    FILE* p = popen((std::string(TB_PROGRAM) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// bench_program: the tankbattle program itself, exec to exit, on one core.
//
//   mission_N_exec_to_exit   game seconds per wall second of `--headless --mission N --autoplay`
//                            (start-up, level data, the whole mission under the pilot, exit)
//   launch_to_menu           wall time of `--headless --scene Menu --frames 1`: start-up, the
//                            menu scene and its first frame, exit
//   peak_memory              the largest resident size of any of those runs
//
// Each run is a child process pinned to the first core this one may use, timed from spawn to
// exit; the best of three counts, since a loaded machine only ever adds time.
//
// Run: build/default/bench/program/bench_program [missions]   (default: all ten)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/one_core.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunResult {
    bool ok = false;
    double wallSeconds = 0;
    long peakKb = 0;
    std::string out;  // what the program printed on stdout
};

RunResult Run(std::vector<std::string> args) {
    RunResult r;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0x1 /* O_WRONLY */, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return r;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) r.out.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakKb = usage.ru_maxrss;
    r.ok = WIFEXITED(status);
    return r;
}

/// The "seconds" figure of a --report json line.
double GameSeconds(const std::string& out) {
    auto at = out.find("\"seconds\":");
    return at == std::string::npos ? 0 : std::atof(out.c_str() + at + 10);
}

}  // namespace

int main(int argc, char** argv) {
    const int missions = argc > 1 ? std::atoi(argv[1]) : 10;
    bench::PinToOneCore();  // the children inherit it
    const fs::path data = fs::temp_directory_path() / "tb_bench_program";
    long peakKb = 0;
    constexpr int kRepeats = 3;
    for (int m = 1; m <= missions; ++m) {
        double best = 0;
        for (int i = 0; i < kRepeats; ++i) {
            fs::remove_all(data);
            RunResult r = Run({TB_PROGRAM, "--headless", "--mission", std::to_string(m), "--autoplay", "--max-seconds",
                               "600", "--report", "json", "--data-dir", data.string()});
            if (!r.ok) {
                std::fprintf(stderr, "bench_program: mission %d did not run\n", m);
                return 1;
            }
            best = std::max(best, GameSeconds(r.out) / r.wallSeconds);
            peakKb = std::max(peakKb, r.peakKb);
        }
        std::printf("mission_%d_exec_to_exit: %.0f game_s/wall_s\n", m, best);
        std::fflush(stdout);
    }
    double launch = 1e9;
    for (int i = 0; i < kRepeats; ++i) {
        fs::remove_all(data);
        RunResult r = Run({TB_PROGRAM, "--headless", "--scene", "Menu", "--frames", "1", "--data-dir", data.string()});
        if (!r.ok) {
            std::fprintf(stderr, "bench_program: the menu did not start\n");
            return 1;
        }
        launch = std::min(launch, r.wallSeconds);
        peakKb = std::max(peakKb, r.peakKb);
    }
    std::printf("launch_to_menu: %.1f ms\n", launch * 1000);
    std::printf("peak_memory: %.1f MB\n", double(peakKb) / 1024);
    fs::remove_all(data);
    return 0;
}

#!/usr/bin/env bash
# Builds the optimised preset and runs every benchmark; prints one "name: value unit" line per
# figure. The benchmarks' own full output goes to build/<preset>/bench.log.
#
#   bash scripts/bench.sh            everything (a few minutes)
#   TB_PRESET=debug bash scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
preset="${TB_PRESET:-default}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" >/dev/null
bin="build/$preset/bench"
log="build/$preset/bench.log"
: >"$log"

# Headless runs with no display and no sound card; the render benchmark draws off-screen.
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

run() {  # run NAME ARGS...: its "name: value unit" lines to stdout, everything to the log
    echo "== $*" >>"$log"
    "$@" 2>&1 | tee -a "$log" | sed 's/\x1b\[[0-9;]*m//g' | grep -E '^[A-Za-z0-9_]+: [-0-9.e+]+ [^ ]+$' || {
        echo "bench: $1 failed (see $log)" >&2
        return 1
    }
}

plain=--benchmark_color=false  # for the Google Benchmark programs
run "$bin/program/bench_program"   # mission rates exec to exit on one core, launch to menu, peak memory
run "$bin/mission/bench_mission" $plain   # in-process mission rates beside Bullet alone, mission load, allocations
run "$bin/physics/bench_physics" $plain   # our physics step against Bullet alone on the same world
run "$bin/render/bench_render" $plain     # frames per second at 1280x720 with 1 and 2 render threads
run "$bin/core/bench_core" $plain         # the engine's frame tick and object messages

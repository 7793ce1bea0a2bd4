#!/usr/bin/env bash
# Balance table: bash scripts/balance.sh [SEEDS] [MISSIONS] [SKILLS]
#   SEEDS     seeds per mission and skill (default 20: seeds 1..20)
#   MISSIONS  missions to play, a list (default "1 2 3 4 5 6 7 8 9 10")
#   SKILLS    pilot skills (default "novice normal expert")
# Plays every mission headless under the pilot at each skill over SEEDS seeds (at normal
# difficulty, the default), TB_JOBS runs at a time (default 4), each with a fresh data folder
# and --max-seconds 900, and prints one row per mission: the clears out of SEEDS for each
# skill and the median game time of the clears (in minutes). TB_RESULTS=FILE keeps the raw
# report lines ("skill seed {json}").
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-20}"
missions="${2:-1 2 3 4 5 6 7 8 9 10}"
skills="${3:-novice normal expert}"
jobs="${TB_JOBS:-4}"
preset="${TB_PRESET:-default}"
program="$PWD/build/$preset/app/tankbattle"
if [ ! -x "$program" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target tankbattle -j "$jobs" >/dev/null
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
results="${TB_RESULTS:-$work/results.txt}"
: >"$results"

# one run: mission skill seed -> "mission skill seed {report}" (a crash reports "crash")
run_one() {
  local mission="$1" skill="$2" seed="$3" data line
  data="$(mktemp -d "$work/run.XXXXXX")"
  line="$("$program" --headless --mission "$mission" --autoplay --pilot-skill "$skill" --seed "$seed" \
    --max-seconds 900 --report json --data-dir "$data" 2>/dev/null | grep '^{' | tail -1)" || true
  rm -rf "$data"
  [ -n "$line" ] || line='{"result": "crash"}'
  echo "$mission $skill $seed $line"
}
export -f run_one
export program work

for m in $missions; do
  for s in $skills; do
    for seed in $(seq 1 "$seeds"); do echo "$m $s $seed"; done
  done
done | xargs -P "$jobs" -n 3 bash -c 'run_one "$@"' _ >>"$results"

python3 - "$results" "$seeds" "$missions" "$skills" <<'EOF'
import json, statistics, sys
path, seeds, missions, skills = sys.argv[1], int(sys.argv[2]), sys.argv[3].split(), sys.argv[4].split()
runs = {}
for line in open(path):
    m, s, _seed, report = line.split(" ", 3)
    runs.setdefault((m, s), []).append(json.loads(report))
head = "mission | " + " | ".join(f"{s} clears | {s} median min" for s in skills)
print(head)
print("|".join("---" for _ in head.split("|")))
for m in missions:
    cells = []
    for s in skills:
        reports = runs.get((m, s), [])
        times = [r["seconds"] / 60 for r in reports if r.get("result") == "cleared"]
        cells.append(f"{len(times)}/{seeds}")
        cells.append(f"{statistics.median(times):.1f}" if times else "-")
    print(f"{m} | " + " | ".join(cells))
EOF

#!/usr/bin/env bash
# Soak run: bash scripts/soak.sh [MISSIONS]   (default 100)
# Plays MISSIONS missions in a row in one headless process under the pilot, with a fresh data
# folder (after a clear the next mission, 1 again after the last; after a failure the same one),
# and prints each mission's result with the memory in use after it, then the growth from the
# first mission to the last. It fails when the process does not play every mission to its end.
set -euo pipefail
cd "$(dirname "$0")/.."
missions="${1:-100}"
preset="${TB_PRESET:-default}"
program="build/$preset/app/tankbattle"
if [ ! -x "$program" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --target tankbattle -j "${TB_JOBS:-4}" >/dev/null
fi
data="$(mktemp -d)"
log="$data/soak.out"
trap 'rm -rf "$data"' EXIT
status=0
start=$(date +%s)
"$program" --headless --autoplay --mission 1 --missions "$missions" --max-seconds 1e7 --report json \
  --data-dir "$data" >"$log" 2>&1 || status=$?
elapsed=$(( $(date +%s) - start ))
grep -E "^mission run " "$log" || true
awk -v missions="$missions" -v elapsed="$elapsed" '
  /^mission run / {
    n++; if ($0 ~ / cleared /) cleared++; else other++
    mb = $(NF-1) + 0; if (n == 1) first = mb; last = mb; if (mb > peak) peak = mb
  }
  END {
    printf "soak: %d of %d missions played to their end, %d cleared, %d failed; memory %.1f MB after the first, %.1f MB after the last (%+.1f MB), peak %.1f MB; %d s\n",
      n, missions, cleared, other, first, last, last - first, peak, elapsed
    exit (n == missions) ? 0 : 1
  }' "$log" || status=1
if [ "$status" -ne 0 ]; then
  echo "soak: the run failed (exit $status); the last lines:" >&2
  tail -20 "$log" >&2
fi
exit "$status"

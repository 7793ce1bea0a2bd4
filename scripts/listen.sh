#!/bin/bash
# Records what a window run sounds like and says what was heard, on a machine without a sound
# card: OpenAL Soft's wave writer takes the mix, the audio module's trace (TB_SOUND_TRACE) says
# what was started when, and scripts/listen.py compares the two.
#   bash scripts/listen.sh [game flags]   (default: --autoplay --seed 1: the menu and mission 1)
# Leaves the mix, the trace and the clips in build/default/listen/ (TB_LISTEN_DIR elsewhere).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${TB_GAME:-$root/build/default/app/tankbattle}
out=${TB_LISTEN_DIR:-$root/build/default/listen}
python=${PYTHON:-/usr/bin/python3}
[ -x "$game" ] || { echo "listen: no game at $game (build it: cmake --build --preset default)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "listen: needs xvfb-run (apt-get install xvfb)" >&2; exit 2; }
"$python" -c 'import numpy' 2>/dev/null || { echo "listen: needs numpy for $python (apt-get install python3-numpy)" >&2; exit 2; }

rm -rf "$out"
mkdir -p "$out/trace" "$out/data"
cat >"$out/alsoft.conf" <<EOF
[general]
drivers = wave
frequency = 44100
channels = stereo
sample-type = int16
[wave]
file = $out/mix.wav
EOF
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(--autoplay --seed 1 --max-seconds 100)
status=0
ALSOFT_CONF="$out/alsoft.conf" ALSOFT_DRIVERS=wave TB_SOUND_TRACE="$out/trace" \
    xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$out/data" "${args[@]}" >"$out/game.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || echo "listen: the game exited with $status (see $out/game.log)" >&2
[ -s "$out/mix.wav" ] || { echo "listen: OpenAL wrote no mix (is the game built with OpenAL Soft?)" >&2; exit 1; }
"$python" "$root/scripts/listen.py" "$out/mix.wav" "$out/trace"

#!/usr/bin/env bash
# Takes the README's screenshots into docs/: mission 1 in play (with a shell bursting on a tank)
# at 1280 × 720 and on a landscape and a portrait phone, missions 5 and 10 in play and missions
# 2, 3 and 4 smaller (the five environments), the pause panel, the clear panel, and the home
# screen and the garage.
# The built-in pilot plays; runs are seeded and step fixed frames, so the same build gives the
# same pictures. The pause panel needs a real window: it is taken under Xvfb, with xdotool
# pressing Escape as a player would.
#
#   bash scripts/screenshots.sh            # all of them
#   bash scripts/screenshots.sh OUT_DIR    # somewhere else than docs/
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs}"

bash scripts/setup.sh
missing=()
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
command -v xdotool >/dev/null || missing+=(xdotool)
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target tankbattle
game="$PWD/build/default/app/tankbattle"
mkdir -p "$out"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A fresh save for every picture; "RateUs" keeps the rate pop-up off the clear panel.
# (A mission run exits 1 when the mission is not cleared, so a run counts by its picture.)
fresh_save() {
    local dir="$work/$1"
    mkdir -p "$dir"
    printf 'tankbattle-preferences 1\nint "RateUs" 1\n' >"$dir/preferences.txt"
    echo "$dir"
}
written() {
    if [ ! -s "$1" ]; then
        echo "screenshots: $1 was not written; the game's log: $2/tankbattle.log" >&2
        exit 1
    fi
    echo "wrote $1"
}

# Mission 1 in play, eight seconds in: the pilot's second shell bursts on the nearest tank.
for size in 1280x720 915x412 412x915; do
    save="$(fresh_save "play_$size")"
    "$game" --headless --mission 1 --autoplay --seed 1 --max-seconds 8 --resolution "$size" \
        --data-dir "$save" --screenshot "$out/mission_$size.png" >/dev/null 2>&1 || true
    written "$out/mission_$size.png" "$save"
done

# Missions 5 (a truck convoy, 8 s in) and 10 (every kind at once, 12 s in) in play in the ruined
# land at dusk, with trucks, tanks, bunkers, soldiers and a helicopter in view; then the other
# environments, smaller: 2 the autumn steppe, 3 the desert, 4 the snow.
for shot in 5:8:1280x720 10:12:1280x720 2:8:640x360 3:8:640x360 4:12:640x360; do
    IFS=: read -r mission seconds size <<<"$shot"
    save="$(fresh_save "play_mission$mission")"
    "$game" --headless --mission "$mission" --autoplay --seed 1 --max-seconds "$seconds" --resolution "$size" \
        --data-dir "$save" --screenshot "$out/mission${mission}_$size.png" >/dev/null 2>&1 || true
    written "$out/mission${mission}_$size.png" "$save"
done

# The home screen (a landscape and a portrait screen) and the garage, for a player who has given
# consent and a call sign: the menu's loading overlay has gone after 4 s and the smoke has risen.
for shot in Menu:400:1280x720:menu Menu:400:412x915:menu Garage:120:1280x720:garage; do
    IFS=: read -r scene frames size name <<<"$shot"
    save="$(fresh_save "$name$size")"
    printf 'int "GDPRPenal" 1\nint "Name" 1\ntext "PlayerName" "Ace"\nint "Welcomegift" 1\nint "Coins" 1200\n' >>"$save/preferences.txt"
    "$game" --headless --scene "$scene" --frames "$frames" --seed 1 --resolution "$size" \
        --data-dir "$save" --screenshot "$out/${name}_$size.png" >/dev/null 2>&1
    written "$out/${name}_$size.png" "$save"
done

# The clear panel: the pilot plays mission 1 to its end (the run exits 0 once it is cleared).
save="$(fresh_save clear)"
"$game" --headless --mission 1 --autoplay --seed 1 --max-seconds 600 --resolution 1280x720 \
    --data-dir "$save" --screenshot "$out/clear_1280x720.png" >/dev/null 2>&1
written "$out/clear_1280x720.png" "$save"

# The pause panel, in a window: start the mission, press Escape after a few seconds of play,
# then close the game (SDL turns SIGTERM into a quit, and the last frame is written on the way out;
# SIGINT would not do: a script starts background jobs with it ignored).
cat >"$work/pause.sh" <<'EOF_PAUSE'
game="$1" save="$2" shot="$3"
"$game" --mission 1 --autoplay --seed 1 --resolution 1280x720 --data-dir "$save" --screenshot "$shot" >/dev/null 2>&1 &
pid=$!
xdotool search --sync --name "Tank Battle" >/dev/null
sleep 6
xdotool search --name "Tank Battle" windowfocus --sync key Escape
sleep 2
kill -TERM "$pid"
wait "$pid" || true
EOF_PAUSE
save="$(fresh_save pause)"
xvfb-run -a -s "-screen 0 1280x720x24" bash "$work/pause.sh" "$game" "$save" "$out/pause_1280x720.png"
written "$out/pause_1280x720.png" "$save"

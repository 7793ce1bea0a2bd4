#!/usr/bin/env bash
# The browser build: WebAssembly through Debian's emscripten, served over loopback.
#   scripts/web.sh setup   install emscripten and chromium, build SDL2, Bullet and Dear ImGui for wasm
#   scripts/web.sh build   setup, then build the `web` preset into build/web
#   scripts/web.sh serve   build, then serve the page on http://127.0.0.1:${TB_WEB_PORT:-8765}/
#   scripts/web.sh test    build, then play the page in headless Chromium (menu -> mission 1, reload)
#   scripts/web.sh bench   build, then measure mission 1 frames per second in Chromium and on the desktop
# The libraries built for wasm are kept in build/web-deps, so only the first run pays for them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${TB_JOBS:-8}"

export NODE_PATH=/usr/share/nodejs

log() { echo "web: $*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else log "need root for: $*"; exit 1
  fi
}

apt_install() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
}

# A deb-src entry for the same archive the binary packages come from, for `apt-get source`.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/tankbattle-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    local uris suites
    uris="$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
    suites="$(awk '/^Suites:/{$1=""; print; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)"
    uris="${uris:-http://deb.debian.org/debian}"
    suites="${suites:- bookworm bookworm-updates}"
    log "adding a deb-src entry for $uris"
    printf 'Types: deb-src\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$uris" "$suites" | as_root tee "$list" >/dev/null
    as_root apt-get -o DPkg::Lock::Timeout=900 update -qq
  fi
}

install_tools() {
  apt_install emscripten dpkg-dev xz-utils chromium cmake ninja-build pkg-config fonts-dejavu-core \
    libglm-dev nlohmann-json3-dev libfmt-dev libstb-dev libimgui-dev libopenal-dev
  # npm comes with some node builds; Debian's own package only where it is missing
  command -v npm >/dev/null 2>&1 || apt_install npm
}

# Debian's source package $1, unpacked once into build/web-deps/src; prints its folder.
debian_source() {
  local pkg="$1" dir
  mkdir -p "$deps/src"
  dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  if [ -z "$dir" ]; then
    ensure_deb_src
    log "fetching Debian's source of $pkg"
    (cd "$deps/src" && apt-get source -qq "$pkg" >/dev/null)
    dir="$(find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$2-*" | head -n1)"
  fi
  [ -n "$dir" ] || { log "no source folder for $pkg"; exit 1; }
  echo "$dir"
}

# Configures, builds and installs one CMake project for wasm into build/web-deps/prefix.
# Stamped, so a second run skips it.
em_cmake_install() {
  local name="$1" src="$2"; shift 2
  local stamp="$deps/$name.done"
  [ -f "$stamp" ] && return 0
  log "building $name for wasm (once; kept in $deps)"
  local start=$SECONDS
  rm -rf "$deps/build-$name"
  emcmake cmake -S "$src" -B "$deps/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/$name.log" 2>&1 \
    && cmake --build "$deps/build-$name" -j "$jobs" >>"$deps/$name.log" 2>&1 \
    && cmake --install "$deps/build-$name" >>"$deps/$name.log" 2>&1 \
    || { log "building $name failed; see $deps/$name.log"; tail -n 30 "$deps/$name.log" >&2; exit 1; }
  log "$name built in $((SECONDS - start)) s"
  touch "$stamp"
}

# Header-only libraries come straight from Debian's -dev packages.
copy_headers() {
  mkdir -p "$prefix/include"
  for h in glm nlohmann fmt; do
    [ -e "$prefix/include/$h" ] || cp -r "/usr/include/$h" "$prefix/include/$h"
  done
  # OpenAL Soft's headers (the standard API plus the extension declarations the audio module
  # reads); emscripten's runtime implements the standard part and answers no to the rest
  [ -e "$prefix/include/AL/efx.h" ] || { rm -rf "$prefix/include/AL"; cp -r /usr/include/AL "$prefix/include/AL"; }
}

setup() {
  local start=$SECONDS
  install_tools
  mkdir -p "$prefix"
  copy_headers
  local sdl_src bullet_src imgui_src
  sdl_src="$(debian_source libsdl2 libsdl2)"
  bullet_src="$(debian_source bullet bullet)"
  imgui_src="$(debian_source imgui imgui)"
  # SDL2 and Bullet do not depend on each other: build them side by side.
  em_cmake_install bullet "$bullet_src" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DENABLE_VHACD=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF &
  local bullet_job=$!
  em_cmake_install sdl2 "$sdl_src" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  wait "$bullet_job"
  em_cmake_install imgui-stb "$root/cmake/web/deps" -DIMGUI_SOURCE="$imgui_src" -DCMAKE_FIND_ROOT_PATH="$prefix"
  log "toolchain and wasm libraries ready in $((SECONDS - start)) s"
}

build() {
  setup
  local start=$SECONDS
  (cd "$root" && cmake --preset web >/dev/null && cmake --build --preset web -j "$jobs")
  log "web build done in $((SECONDS - start)) s: $root/build/web/app/index.html"
}

# playwright-core drives Debian's chromium; it never downloads a browser of its own.
node_deps() {
  if [ ! -d "$root/web/node_modules/playwright-core" ]; then
    log "installing playwright-core (npm)"
    (cd "$root/web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
  fi
}

case "${1:-build}" in
  setup) setup ;;
  build) build ;;
  serve) build; exec node "$root/web/serve.mjs" "$root/build/web/app" "${TB_WEB_PORT:-8765}" ;;
  test) build; node_deps; node "$root/web/browser_test.mjs" "$root/build/web/app" ;;
  bench)
    build; node_deps
    bash "$root/scripts/setup.sh"  # the desktop build to compare with, and Xvfb
    (cd "$root" && cmake --preset default >/dev/null && cmake --build --preset default -j "$jobs" --target tankbattle)
    node "$root/bench/web/fps.mjs" ;;
  *) log "unknown command $1 (setup | build | serve | test | bench)"; exit 2 ;;
esac

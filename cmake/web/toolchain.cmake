# The browser build's toolchain: Debian's emscripten, with the libraries that scripts/web.sh
# built for wasm (SDL2, Bullet, Dear ImGui, stb) and copied in (GLM, nlohmann-json, fmt)
# under build/web-deps/prefix, and find modules for what emscripten itself provides.
if(NOT TB_EMSCRIPTEN_ROOT)
  set(TB_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${TB_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(TB_WEB_PREFIX ${CMAKE_CURRENT_LIST_DIR}/../../build/web-deps/prefix ABSOLUTE)
list(APPEND CMAKE_FIND_ROOT_PATH ${TB_WEB_PREFIX})
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/find)
# pkg-config must see the wasm libraries only, never the desktop ones in /usr.
set(ENV{PKG_CONFIG_LIBDIR} ${TB_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

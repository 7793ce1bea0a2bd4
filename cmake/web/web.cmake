# The browser build (preset `web`, toolchain cmake/web/toolchain.cmake): WebGL 2 through
# emscripten's GLES 3 emulation of nothing (WebGL 2 is GLES 3.0), OpenAL over Web Audio,
# C++ exceptions on, the level data packed next to the program.
add_compile_definitions(TB_GLES)
add_compile_options(-fexceptions)
# emscripten 3.1.6's libc++ has coroutines only as <experimental/coroutine>: cmake/web/compat
# gives them their C++20 names, and clang's note that the experimental names go away is moot.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/compat)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)
# Headers copied in from Debian's -dev packages (stb's, found by path like on the desktop).
include_directories(SYSTEM ${TB_WEB_PREFIX}/include)

# Turns the program target into the page's module: tankbattle.js + .wasm + .data, with
# web/index.html and its script beside them in the build folder.
set(TB_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

function(tb_web_program target)
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall']"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    # the widgets' font, at the path the UI module looks for it (fonts-dejavu-core)
    "SHELL:--preload-file ${TB_WEB_FONT}@${TB_WEB_FONT}")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  foreach(file index.html tankbattle_page.js)
    configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/app/${file} COPYONLY)
  endforeach()
endfunction()

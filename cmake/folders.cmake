# Every folder lists its sources by name in its CMakeLists.txt (no globbing). A .cpp file of the
# folder that none of its targets lists is an error, so a new file cannot be left out of the
# build unnoticed. Files ending in _web.cpp belong to the web build: their folder lists them
# inside if(EMSCRIPTEN), and only the desktop build lets them go unlisted. Files ending in
# _desktop.cpp are the other way round.
function(tb_check_listed_sources dir)
  get_filename_component(dir ${dir} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(listed)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      list(APPEND listed ${source})
    endforeach()
  endforeach()
  file(GLOB present ${dir}/*.cpp)
  foreach(file IN LISTS present)
    if(file MATCHES "_web\\.cpp$" AND NOT EMSCRIPTEN)
      continue()
    endif()
    if(file MATCHES "_desktop\\.cpp$" AND EMSCRIPTEN)
      continue()
    endif()
    if(NOT file IN_LIST listed)
      file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
      file(RELATIVE_PATH lists ${PROJECT_SOURCE_DIR} ${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${shown} is not listed in the sources of any target in ${lists}")
    endif()
  endforeach()
endfunction()

# Adds each listed folder; a listed folder without a CMakeLists.txt is an error, so nothing
# that the build names can go missing unnoticed.
function(tb_add_folders)
  foreach(dir IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "${dir} is listed in ${CMAKE_CURRENT_LIST_FILE} but has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
    tb_check_listed_sources(${dir})
  endforeach()
endfunction()

# Adds each listed folder like tb_add_folders, and stops when a direct subfolder of the current
# folder has a CMakeLists.txt but is not listed: every build folder is named once, here.
function(tb_add_listed_subfolders)
  tb_add_folders(${ARGN})
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt AND NOT child IN_LIST ARGN)
      message(FATAL_ERROR "${child} has a CMakeLists.txt but is not listed in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
endfunction()

# tb_add_test(NAME name SOURCES ... LIBS ...): one GoogleTest binary registered with CTest.
function(tb_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  # One variable only: CMake 3.25 splits a list here. The rest of the tests' environment
  # (off-screen video, no sound card) comes from the test presets.
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

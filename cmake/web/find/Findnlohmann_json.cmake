# nlohmann-json's header, copied from Debian's nlohmann-json3-dev into the wasm prefix.
find_path(NLOHMANN_JSON_INCLUDE_DIR nlohmann/json.hpp REQUIRED)
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                        ${NLOHMANN_JSON_INCLUDE_DIR})
endif()
set(nlohmann_json_FOUND TRUE)

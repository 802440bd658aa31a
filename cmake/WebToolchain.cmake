# What the web build needs beside Emscripten's own toolchain file: the JSON library's headers in a
# folder of their own (the host's /usr/include must never be on the path: its C library's headers
# would shadow Emscripten's), the standard coroutine names, and exceptions, which the game uses.
find_path(ZENTAVO_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(ZENTAVO_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(COPY "${ZENTAVO_NLOHMANN_DIR}/nlohmann" DESTINATION "${ZENTAVO_WEB_INCLUDE}")
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${ZENTAVO_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/compat")
# clang 14 names the experimental traits behind the standard names in a warning of its own.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

if(NOT IS_DIRECTORY "${ZENTAVO_GENERATED_ASSETS_DIR}")
  message(FATAL_ERROR "The web build packs the sound clips of a native build: pass "
                      "-DZENTAVO_GENERATED_ASSETS_DIR=<native build>/generated-assets")
endif()

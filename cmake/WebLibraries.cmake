# The browser build's outside libraries, in place of the desktop's find_package calls: Debian's
# header-only libraries (nlohmann-json, glm, fmt in header-only mode, CLI11, stb), seen through a
# folder of links to their include folders only, so no other system header reaches the compiler
# (emscripten brings its own C and C++ libraries). No threads and no SQLite in the page.

set(ILLUSIONS_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${ILLUSIONS_WEB_INCLUDE})
foreach(probe nlohmann/json.hpp glm/glm.hpp fmt/format.h CLI/CLI.hpp stb/stb_image.h stb/stb_truetype.h)
  string(MAKE_C_IDENTIFIER "${probe}" var)
  find_path(WEB_HEADER_${var} ${probe} PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  get_filename_component(top ${probe} DIRECTORY)
  if(NOT EXISTS ${ILLUSIONS_WEB_INCLUDE}/${top})
    file(CREATE_LINK ${WEB_HEADER_${var}}/${top} ${ILLUSIONS_WEB_INCLUDE}/${top} SYMBOLIC)
  endif()
endforeach()

function(illusions_header_library NAME)
  add_library(${NAME} INTERFACE IMPORTED)
  target_include_directories(${NAME} SYSTEM INTERFACE ${ILLUSIONS_WEB_INCLUDE})
endfunction()
illusions_header_library(nlohmann_json::nlohmann_json)
illusions_header_library(glm::glm)
illusions_header_library(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
illusions_header_library(CLI11::CLI11)
add_library(Threads::Threads INTERFACE IMPORTED)  # the page has one thread (no -pthread)
set(STB_INCLUDE_DIR ${ILLUSIONS_WEB_INCLUDE}/stb)

# Exceptions are caught (the JSON and command-line parsers throw); every file and the link agree.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Emscripten's optimiser runs on node and needs Debian's acorn, which node finds only through
# NODE_PATH: every link sets it, whoever starts the build.
find_path(WEB_ACORN_DIR acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${WEB_ACORN_DIR})

# Its clang reaches coroutines only through std::experimental (StdCompat.h), which it flags as
# going away in a later release than this toolchain.
add_compile_options(-Wno-deprecated-experimental-coroutine)

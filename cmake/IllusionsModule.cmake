# One static library per source folder, and the record the layer check reads.
#
#   illusions_module(NAME FOLDER [DEPS module...] [PRIVATE_DEPS module...] [LIBS target...]
#                    [PLATFORM desktop|web])
#
# FOLDER is relative to src/. Its .cpp files are picked up by glob, so a new file needs no edit here.
# DEPS are modules its headers include (passed on to whoever links it); PRIVATE_DEPS are modules
# only its .cpp files include; LIBS are outside libraries, passed on. A folder without a .cpp yet is
# an interface library with the same deps, so modules above it may name it already; it becomes a
# static library as soon as a .cpp appears (the glob re-runs the configuration). A module of one
# PLATFORM (ILLUSIONS_PLATFORM is the one being built) is built only there, but every build's
# manifest lists it, so the layer check covers both platforms' folders everywhere.
#
# Linking does not stop a module from including a header it has no dependency on (the program
# links everything), so each module's folder and deps are also written to the layer manifest, and
# check_layers.cmake refuses any include outside what a module depends on.
function(illusions_module NAME FOLDER)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "" "PLATFORM" "DEPS;PRIVATE_DEPS;LIBS")
  string(JOIN "," public ${ARG_DEPS})
  string(JOIN "," private ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY ILLUSIONS_LAYER_MANIFEST "${NAME}|${FOLDER}|${public}|${private}")
  if(ARG_PLATFORM AND NOT ARG_PLATFORM STREQUAL ILLUSIONS_PLATFORM)
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${FOLDER}/*.cpp")
  if(sources)
    add_library(${NAME} STATIC ${sources})
    target_link_libraries(${NAME} PUBLIC ${ARG_DEPS} ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${NAME} INTERFACE)
    target_link_libraries(${NAME} INTERFACE ${ARG_DEPS} ${ARG_LIBS} ${ARG_PRIVATE_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ILLUSIONS_MODULES ${NAME})
endfunction()

# Writes the manifest of every module declared so far to FILE, one "name|folder|deps|private" a line.
function(illusions_write_layer_manifest FILE)
  get_property(lines GLOBAL PROPERTY ILLUSIONS_LAYER_MANIFEST)
  string(JOIN "\n" text ${lines})
  file(WRITE "${FILE}" "${text}\n")
endfunction()

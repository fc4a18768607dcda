# The layer check: every #include "..." in a module's folder must name a header of the module
# itself or of a module it depends on: its deps and private deps, and their deps (not their private
# deps) on down. The dependency graph must have no cycle. Violations are listed, one a line, naming
# the file, the include and the modules, and fail the configuration or the test that runs this.
#
# With SDL_FOLDER (a folder relative to the source root) SDL stays behind that one folder: an include
# of an SDL header (<SDL.h>, "SDL_ttf.h", <SDL2/SDL_image.h>, ...) in any other file of the tree is a
# violation too. WEB_FOLDER does the same for emscripten's headers and the browser's GL headers.
#
#   cmake -DMANIFEST=<manifest> -DSOURCE_ROOT=<src folder> [-DSDL_FOLDER=<folder>] [-DWEB_FOLDER=<folder>]
#         -P check_layers.cmake
#
# The manifest (written by illusions_write_layer_manifest) has a line "name|folder|deps|private" per
# module, lists separated by commas. Includes of no module's folder (outside libraries) are not
# checked against the module graph.

cmake_policy(VERSION 3.25)  # also when run as a script

if(NOT MANIFEST OR NOT SOURCE_ROOT)
  message(FATAL_ERROR "check_layers: give -DMANIFEST=<file> and -DSOURCE_ROOT=<folder>")
endif()

get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
file(STRINGS "${MANIFEST}" layer_lines)
set(layer_modules "")
foreach(line IN LISTS layer_lines)
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 4)
    message(FATAL_ERROR "check_layers: ${MANIFEST}: a line is not \"name|folder|deps|private\": ${line}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 folder)
  list(GET fields 2 public)
  list(GET fields 3 private)
  string(REPLACE "," ";" public "${public}")
  string(REPLACE "," ";" private "${private}")
  list(APPEND layer_modules ${name})
  set(layer_folder_${name} "${folder}")
  set(layer_public_${name} "${public}")
  set(layer_private_${name} "${private}")
endforeach()

# What `start` passes on to whoever links it: itself and its deps, transitively (OUT: a list).
# With INCLUDE_PRIVATE the private deps count too (for cycles, which any dep closes).
function(layer_closure start mode out)
  set(seen "")
  set(queue ${start})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    list(APPEND queue ${layer_public_${current}})
    if(mode STREQUAL "INCLUDE_PRIVATE")
      list(APPEND queue ${layer_private_${current}})
    endif()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
endfunction()

set(violations "")
foreach(module IN LISTS layer_modules)
  foreach(dep IN LISTS layer_public_${module} layer_private_${module})
    if(NOT dep IN_LIST layer_modules)
      list(APPEND violations "module ${module} depends on ${dep}, which is no module")
      continue()
    endif()
    layer_closure(${dep} INCLUDE_PRIVATE reach)
    if(module IN_LIST reach)
      list(APPEND violations "module ${module} depends on ${dep}, which depends back on ${module}: a cycle")
    endif()
  endforeach()
endforeach()

set(file_count 0)
foreach(module IN LISTS layer_modules)
  set(allowed ${module})
  foreach(dep IN LISTS layer_public_${module} layer_private_${module})
    layer_closure(${dep} PUBLIC_ONLY reach)
    list(APPEND allowed ${reach})
  endforeach()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/${layer_folder_${module}}/*.h"
       "${SOURCE_ROOT}/${layer_folder_${module}}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    math(EXPR file_count "${file_count} + 1")
    file(STRINGS "${SOURCE_ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      # The module whose folder is the longest prefix of the header's path.
      set(owner "")
      set(owner_length 0)
      foreach(candidate IN LISTS layer_modules)
        set(prefix "${layer_folder_${candidate}}/")
        string(LENGTH "${prefix}" length)
        string(SUBSTRING "${header}" 0 ${length} head)
        if(head STREQUAL prefix AND length GREATER owner_length)
          set(owner ${candidate})
          set(owner_length ${length})
        endif()
      endforeach()
      if(owner AND NOT owner IN_LIST allowed)
        list(APPEND violations
             "${file}: includes \"${header}\" of module ${owner}, which module ${module} does not depend on")
      endif()
    endforeach()
  endforeach()
endforeach()

# The platform headers of one folder each: SDL's (<SDL.h>, "SDL_ttf.h", <SDL2/SDL_image.h>) and
# emscripten's with the browser's GL (<emscripten.h>, <emscripten/html5.h>, <GLES2/gl2.h>, ...).
set(seam_summary "")
function(check_seam folder what regex)
  if(NOT folder)
    return()
  endif()
  file(GLOB_RECURSE tree_files RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
  list(SORT tree_files)
  foreach(file IN LISTS tree_files)
    string(FIND "${file}" "${folder}/" seam_position)
    if(seam_position EQUAL 0)
      continue()
    endif()
    file(STRINGS "${SOURCE_ROOT}/${file}" seam_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${regex}")
    foreach(line IN LISTS seam_includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"][^>\"]+[>\"]).*$" "\\1" header "${line}")
      list(APPEND violations "${file}: includes ${header} outside ${folder}, the one folder that may include ${what}")
    endforeach()
  endforeach()
  set(violations "${violations}" PARENT_SCOPE)
  set(seam_summary "${seam_summary}, ${what} only in ${folder}" PARENT_SCOPE)
endfunction()
check_seam("${SDL_FOLDER}" SDL "(SDL2/)?SDL[^>\"]*[>\"]")
check_seam("${WEB_FOLDER}" emscripten "(emscripten[/.>]|GLES[0-9]*/|EGL/|webgl/)")

if(violations)
  list(LENGTH violations violation_count)
  string(JOIN "\n  " listed ${violations})
  message(FATAL_ERROR "layers: ${violation_count} violation(s) of the module graph:\n  ${listed}\n"
                      "Include only headers of the module's own folder and of modules it depends on "
                      "(illusions_module in CMakeLists.txt), SDL only in the SDL folder, emscripten only in the web folder.")
endif()
list(LENGTH layer_modules module_count)
message(STATUS
        "layers: ${module_count} modules, ${file_count} files, every include within its module's dependencies${seam_summary}")

# CTest labels, so that a slice of the suite runs by name (`ctest -L tour`, `ctest -LE slow`):
#
#   unit       GoogleTest cases of one module or component (every case not labelled app)
#   app        what drives the whole app: the main scene, the program binary, its install
#   tour       the scripted tours of the program
#   window     the program in a real window (under Xvfb)
#   slow       half a minute or more: the tours, the soak, the store build
#   sanitizer  cases that cross threads: what the thread and address sanitizers judge first
#   fuzz       the fuzz targets replaying their corpus (the fuzz preset)
#   browser    the web build's tests
#
# GoogleTest cases are labelled by suite: a suite defined in tests/app/ is "app", the others "unit";
# a suite whose file starts a thread or hands work to one is "sanitizer" as well.

# The gtest filter ("Suite.*:*/Suite.*:...") of every suite that the files define; "" for none.
function(illusions_suite_filter out)
  set(patterns "")
  foreach(file IN LISTS ARGN)
    file(STRINGS "${file}" lines REGEX "^TEST(_F|_P)?\\(")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
      list(APPEND patterns "${suite}.*" "*/${suite}.*")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES patterns)
  string(JOIN ":" filter ${patterns})
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()

# Discovers the cases of the GoogleTest binary TARGET built from SOURCES, labelled as above; the
# PROPERTIES go to every case. Cases keep their own names: a parameterised one is named by its row
# (Rows/Suite.Case/rowName), never by the bytes of its parameter.
function(illusions_discover_tests TARGET)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;PROPERTIES")
  set(app "")
  set(app_threads "")
  set(unit_threads "")
  foreach(file IN LISTS ARG_SOURCES)
    file(STRINGS "${file}" threads REGEX "std::thread|std::jthread|OnNetworkThread")
    if(NOT threads STREQUAL "")
      set(threads ON)
    endif()
    if(file MATCHES "/tests/app/")
      if(threads)
        list(APPEND app_threads "${file}")
      else()
        list(APPEND app "${file}")
      endif()
    elseif(threads)
      list(APPEND unit_threads "${file}")
    endif()
  endforeach()
  illusions_suite_filter(app_filter ${app})
  illusions_suite_filter(app_threads_filter ${app_threads})
  illusions_suite_filter(unit_threads_filter ${unit_threads})
  set(labelled "")
  foreach(slice app app_threads unit_threads)
    if(${slice}_filter)
      list(APPEND labelled "${${slice}_filter}")
    endif()
  endforeach()
  string(JOIN ":" labelled_filter ${labelled})
  set(unit_filter "*-${labelled_filter}")
  # One label from discovery (its properties cannot carry a list); the second, "sanitizer", from a
  # file ctest reads after the discovered cases, by the slices' lists of names.
  set(app_labels app)
  set(app_threads_labels app)
  set(unit_threads_labels unit)
  set(unit_labels unit)
  foreach(slice app app_threads unit_threads unit)
    if(${slice}_filter)
      gtest_discover_tests(${TARGET} TEST_FILTER "${${slice}_filter}" NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
                           TEST_LIST ${TARGET}_${slice} PROPERTIES ${ARG_PROPERTIES} LABELS ${${slice}_labels})
    endif()
  endforeach()
  set(labels_file "${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_labels.cmake")
  file(WRITE "${labels_file}" "foreach(test IN LISTS ${TARGET}_app_threads)
  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"app;sanitizer\")
endforeach()
foreach(test IN LISTS ${TARGET}_unit_threads)
  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"unit;sanitizer\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${labels_file}")
endfunction()

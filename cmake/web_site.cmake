# Finishes the web site after the program is linked (cmake -P, run by every build of the web preset):
# copies the page's files from PAGE (the repository's web/) into SITE beside illusions.js, .wasm
# and .data, then stamps SITE/sw.js with the build's id, a hash of every file of the site, and the
# list of those files, which the service worker caches for offline starts. A build that changes any
# file changes sw.js, which is how browsers learn that a new version is served.
#   cmake -DPAGE=web -DSITE=build/web/site -P cmake/web_site.cmake
foreach(var PAGE SITE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "web_site.cmake: ${var} is not set (-D${var}=...)")
  endif()
  get_filename_component(${var} "${${var}}" ABSOLUTE)
endforeach()
# By content, not by time stamp: an edit within the second of the last copy still arrives.
file(GLOB page_files LIST_DIRECTORIES false RELATIVE "${PAGE}" "${PAGE}/*")
foreach(name ${page_files})
  file(COPY_FILE "${PAGE}/${name}" "${SITE}/${name}" ONLY_IF_DIFFERENT)
endforeach()

file(GLOB_RECURSE site_files LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM site_files sw.js)
list(SORT site_files)
set(digest_input "")
set(file_list "'./'")
foreach(name ${site_files})
  file(SHA256 "${SITE}/${name}" file_hash)
  string(APPEND digest_input "${name} ${file_hash}\n")
  string(APPEND file_list ", '${name}'")
endforeach()
string(SHA256 build_hash "${digest_input}")
string(SUBSTRING "${build_hash}" 0 16 build_id)

file(READ "${PAGE}/sw.js" worker)
string(REGEX REPLACE "\nconst BUILD = [^\n]*;" "\nconst BUILD = '${build_id}';" worker "${worker}")
string(REGEX REPLACE "\nconst FILES = [^\n]*;" "\nconst FILES = [${file_list}];" worker "${worker}")
if(NOT worker MATCHES "const BUILD = '${build_id}';" OR NOT worker MATCHES "const FILES = \\['\\./', ")
  message(FATAL_ERROR "web_site.cmake: ${PAGE}/sw.js has no BUILD or FILES line to stamp")
endif()
file(WRITE "${SITE}/sw.js.new" "${worker}")
file(RENAME "${SITE}/sw.js.new" "${SITE}/sw.js")
message(STATUS "web site: build ${build_id}, ${SITE}")

# The browser build's program and the site around it, in build/web/site/: illusions.js (the module
# factory), illusions.wasm, illusions.data (the assets and the two DejaVu faces, mounted at
# /assets), and the page's own files from web/, copied as they are. docs/web.md is the contract
# between the page and the module.

set(ILLUSIONS_SITE ${CMAKE_BINARY_DIR}/site)
# The animation export is the desktop program's (src/main.cpp hands it its driver; the page does not,
# so --export is refused there) and the page has no WebP or GIF encoder: the app's line names the
# encoder module, which is empty here, and the export's code is never linked into the page.
add_library(rt_encode INTERFACE)
set(WEB_MODULE ${CMAKE_SOURCE_DIR}/src/${ILLUSIONS_WEB_FOLDER})
target_include_directories(rt_web SYSTEM PRIVATE ${STB_INCLUDE_DIR})

find_file(DEJAVU_SANS DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
find_file(DEJAVU_SANS_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_executable(illusions src/web_main.cpp)
target_link_libraries(illusions PRIVATE app_app rt_app rt_web rt_harness rt_ads_sim)
set_target_properties(illusions PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ILLUSIONS_SITE})
target_link_options(illusions PRIVATE
  -Os
  -sMODULARIZE=1 -sEXPORT_NAME=createIllusions -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=FS
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -lGL
  --js-library ${WEB_MODULE}/illusions_web.js --pre-js ${WEB_MODULE}/illusions_pre.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${DEJAVU_SANS}@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${DEJAVU_SANS_BOLD}@/assets/fonts/DejaVuSans-Bold.ttf")
# The link packs the assets: a changed asset or page script links again.
file(GLOB_RECURSE WEB_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET illusions APPEND PROPERTY LINK_DEPENDS ${WEB_ASSETS} ${WEB_MODULE}/illusions_web.js
                                                           ${WEB_MODULE}/illusions_pre.js)

# The page's files, copied at every build, and the service worker stamped with the build's id.
add_custom_target(site_page ALL
                  COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_SOURCE_DIR}/web -DSITE=${ILLUSIONS_SITE}
                          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
                  COMMENT "Finishing the site in ${ILLUSIONS_SITE}")
add_dependencies(site_page illusions)

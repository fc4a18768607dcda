# The browser tests of the web build (label "browser"): the site of the web preset, built first by
# the fixture test web_site, opened in the system's headless Chromium at a phone's viewport; the
# desktop program of this build makes the reference pictures. A test is skipped (exit 77) only
# where no Chromium is installed. Each keeps two cores busy (Chromium drawing WebGL in software).
set(ILLUSIONS_WEB_SITE ${CMAKE_SOURCE_DIR}/build/web/site)
add_test(NAME web_site COMMAND bash -c "cmake --preset web >/dev/null && cmake --build --preset web"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(web_site PROPERTIES FIXTURES_SETUP web_site LABELS browser TIMEOUT 1200)
foreach(name first_visit carousel persistence tour offline update russian missing)
  add_test(NAME browser_${name}
           COMMAND node ${CMAKE_SOURCE_DIR}/tests/browser/run.mjs ${name} --site ${ILLUSIONS_WEB_SITE}
                   --desktop $<TARGET_FILE:illusions>)
  set_tests_properties(browser_${name} PROPERTIES FIXTURES_REQUIRED web_site LABELS browser
                       SKIP_RETURN_CODE 77 PROCESSORS 2 TIMEOUT 180)
endforeach()
set_tests_properties(browser_tour PROPERTIES TIMEOUT 480 LABELS "browser;slow")  # every illusion, in real time

# Suites that build the program their own way (clang fuzzers, the Release window under Xvfb,
# the WebAssembly page in Chromium, the Debian package) run as one CTest test each, so
# ./test.sh reports them all.
option(LABORION_SLOW_SUITES "Run the fuzz, real-window, browser and package suites with CTest" ON)
if(LABORION_SLOW_SUITES)
  foreach(name IN ITEMS fuzz window web package)
    set(suite tests/${name}/run.sh)
    if(name STREQUAL "fuzz")
      set(suite fuzz/run.sh)
    endif()
    add_test(NAME suite.${name} COMMAND ${PROJECT_SOURCE_DIR}/${suite})
    set_tests_properties(suite.${name} PROPERTIES TIMEOUT 1800)
  endforeach()
  # The browser suite says 77 when its Node packages cannot be fetched (no registry in reach).
  set_tests_properties(suite.web PROPERTIES SKIP_RETURN_CODE 77)
endif()

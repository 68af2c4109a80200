# Suites that build the program their own way (clang fuzzers, the Release window under Xvfb,
# the WebAssembly page in Chromium) run as one CTest test each, so ./test.sh reports them all.
option(LABORION_SLOW_SUITES "Run the fuzz, real-window and browser suites with CTest" ON)
if(LABORION_SLOW_SUITES)
  foreach(suite IN ITEMS fuzz/run.sh tests/window/run.sh tests/web/run.sh)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${suite})
      string(REGEX REPLACE "/run.sh$" "" name "${suite}")
      string(REGEX REPLACE "^tests/" "" name "${name}")
      add_test(NAME suite.${name} COMMAND ${PROJECT_SOURCE_DIR}/${suite})
      set_tests_properties(suite.${name} PROPERTIES TIMEOUT 1800 RUN_SERIAL FALSE)
    endif()
  endforeach()
endif()

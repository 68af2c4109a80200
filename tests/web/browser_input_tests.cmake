# The browser front end's translation of page events (pure functions, built natively);
# include() from the tests folder.
add_executable(browser_input_test
  ${CMAKE_CURRENT_LIST_DIR}/browser_input_test.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/browser_input.cpp
  ${PROJECT_SOURCE_DIR}/src/platform/window_keys.cpp)
target_link_libraries(browser_input_test PRIVATE laborion_platform GTest::gtest_main)
gtest_discover_tests(browser_input_test)

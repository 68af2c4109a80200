# What the window and the browser share (key translation, picture placement, the paced
# presenter) and the browser's own input translation, tested without SDL or a browser.
add_executable(host_logic_test
  ${CMAKE_CURRENT_LIST_DIR}/keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_input_test.cpp
  ${PROJECT_SOURCE_DIR}/src/hosts/browser/browser_input.cpp
)
target_link_libraries(host_logic_test PRIVATE laborion_host_common laborion_headless
                      GTest::gtest_main)
gtest_discover_tests(host_logic_test)

# What the window and the browser share (key translation, picture placement, the paced
# presenter, saved settings, copied text) and the browser's own input translation: plain
# functions, tested without SDL or a browser.
add_executable(host_logic_test
  ${CMAKE_CURRENT_LIST_DIR}/keys_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/presenter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_copy_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browser_input_test.cpp
  ${PROJECT_SOURCE_DIR}/src/hosts/browser/browser_input.cpp
)
target_link_libraries(host_logic_test PRIVATE laborion_host_common laborion_headless
                      GTest::gtest_main)
gtest_discover_tests(host_logic_test)

# The headless script runner and the PNG writer it saves shots with.
add_executable(headless_script_test
  ${CMAKE_CURRENT_LIST_DIR}/script_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_writer_test.cpp
)
target_link_libraries(headless_script_test PRIVATE laborion_test_support laborion_png GTest::gtest_main)
gtest_discover_tests(headless_script_test)

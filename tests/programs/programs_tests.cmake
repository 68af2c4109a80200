# The command line of laborion and laborion-window.
add_executable(command_line_test ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp)
target_link_libraries(command_line_test PRIVATE laborion_command_line GTest::gtest_main)
gtest_discover_tests(command_line_test)

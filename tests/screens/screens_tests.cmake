# Tests of the seven calculation screens, driven through the whole program, and of `calc`.
add_executable(reagent_screen_test
  ${CMAKE_CURRENT_LIST_DIR}/recorded_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reagent_screen_test.cpp
)
target_link_libraries(reagent_screen_test PRIVATE laborion_test_support GTest::gtest_main)
gtest_discover_tests(reagent_screen_test)

add_executable(calc_command_test ${CMAKE_CURRENT_LIST_DIR}/calc_command_test.cpp)
target_link_libraries(calc_command_test PRIVATE laborion_command_line GTest::gtest_main)
gtest_discover_tests(calc_command_test)

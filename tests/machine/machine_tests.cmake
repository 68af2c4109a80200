add_executable(machine_test ${CMAKE_CURRENT_LIST_DIR}/machine_test.cpp)
target_link_libraries(machine_test PRIVATE laborion_headless GTest::gtest_main)
gtest_discover_tests(machine_test)

add_executable(mouse_test ${CMAKE_CURRENT_LIST_DIR}/mouse_test.cpp)
target_link_libraries(mouse_test PRIVATE laborion_input GTest::gtest_main)
gtest_discover_tests(mouse_test)

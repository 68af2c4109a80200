add_executable(menu_test ${CMAKE_CURRENT_LIST_DIR}/menu_test.cpp)
target_link_libraries(menu_test PRIVATE laborion_test_support GTest::gtest_main)
gtest_discover_tests(menu_test)

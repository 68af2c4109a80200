add_executable(machine_test ${CMAKE_CURRENT_LIST_DIR}/machine_test.cpp)
target_link_libraries(machine_test PRIVATE laborion_headless GTest::gtest_main)
gtest_discover_tests(machine_test)

add_executable(flood_fill_test ${CMAKE_CURRENT_LIST_DIR}/flood_fill_test.cpp)
target_link_libraries(flood_fill_test PRIVATE laborion_machine GTest::gtest_main)
# A fill that loses track of what it painted never ends: the time bound turns that into a failure.
gtest_discover_tests(flood_fill_test PROPERTIES TIMEOUT 300)

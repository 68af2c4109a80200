# Key translation and picture placement of the window front end; include() from the tests
# folder. Skipped when the build has no window.
if(NOT TARGET laborion_window_logic)
  return()
endif()
add_executable(window_keys_test ${CMAKE_CURRENT_LIST_DIR}/window_keys_test.cpp
                                ${CMAKE_CURRENT_LIST_DIR}/window_layout_test.cpp)
target_link_libraries(window_keys_test PRIVATE laborion_window_logic GTest::gtest_main)
gtest_discover_tests(window_keys_test)

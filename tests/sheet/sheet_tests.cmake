# Tests of the recipe sheet.
add_executable(reference_sheet_test ${CMAKE_CURRENT_LIST_DIR}/reference_sheet_test.cpp)
target_link_libraries(reference_sheet_test PRIVATE laborion_sheet GTest::gtest_main)
add_test(NAME reference_sheet_test COMMAND reference_sheet_test)

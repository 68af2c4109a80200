# The compiled-in glyph table and the Shift-JIS helpers; include() from the tests folder.
add_executable(glyph_table_test ${CMAKE_CURRENT_LIST_DIR}/glyph_table_test.cpp)
target_link_libraries(glyph_table_test PRIVATE laborion_glyph_data GTest::gtest_main)
add_test(NAME glyph_table COMMAND glyph_table_test)

# Tests of the reagent arithmetic and number texts.
add_executable(reagents_formulas_test ${CMAKE_CURRENT_LIST_DIR}/formulas_test.cpp)
target_link_libraries(reagents_formulas_test PRIVATE laborion_reagents_math GTest::gtest_main)
add_test(NAME reagents_formulas_test COMMAND reagents_formulas_test)

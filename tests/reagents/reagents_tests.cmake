# Tests of the reagent arithmetic and number texts.
add_executable(reagents_formulas_test ${CMAKE_CURRENT_LIST_DIR}/formulas_test.cpp)
target_link_libraries(reagents_formulas_test PRIVATE laborion_reagents_math GTest::gtest_main)
add_test(NAME reagents_formulas_test COMMAND reagents_formulas_test)

# The answer step of the screen table, which the screens and `calc` call.
add_executable(reagents_answers_test ${CMAKE_CURRENT_LIST_DIR}/answers_test.cpp)
target_link_libraries(reagents_answers_test PRIVATE laborion_reagent_screens GTest::gtest_main)
add_test(NAME reagents_answers_test COMMAND reagents_answers_test)

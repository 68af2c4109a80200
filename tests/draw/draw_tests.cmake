add_executable(draw_tests
  ${CMAKE_CURRENT_LIST_DIR}/button_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graph_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/title_lettering_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/type_message_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wipes_test.cpp
)
target_link_libraries(draw_tests PRIVATE laborion_draw GTest::gtest_main)
add_test(NAME draw_tests COMMAND draw_tests)

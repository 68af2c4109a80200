# The command line parser, and the built laborion against hostile input and failing outputs.
add_executable(command_line_test ${CMAKE_CURRENT_LIST_DIR}/command_line_test.cpp)
target_link_libraries(command_line_test PRIVATE laborion_command_line GTest::gtest_main)
gtest_discover_tests(command_line_test)

# The built laborion as a process: outputs that fail, odd and endless scripts (about 15 s),
# and a driver holding a conversation with a headless run through a pipe.
if(TARGET laborion)
  add_test(NAME hostile_input
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hostile_input.sh $<TARGET_FILE:laborion>
                   $<BOOL:${LABORION_SANITIZE}>)
  set_tests_properties(hostile_input PROPERTIES TIMEOUT 120)
  find_program(LABORION_PYTHON python3 REQUIRED)
  add_test(NAME script_conversation
           COMMAND ${LABORION_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/conversation.py $<TARGET_FILE:laborion>)
  set_tests_properties(script_conversation PROPERTIES TIMEOUT 60)
endif()

# The long seeded run of the whole program. SOAK_EVENTS, SOAK_SEED and SOAK_SECONDS in the
# environment make it longer or different (see soak_test.cpp).
add_library(laborion_event_player STATIC ${CMAKE_CURRENT_LIST_DIR}/event_player.cpp)
target_include_directories(laborion_event_player PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(laborion_event_player PUBLIC laborion_shell laborion_headless)

add_executable(soak_test
  ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp
)
target_link_libraries(soak_test PRIVATE laborion_event_player)
add_test(NAME soak COMMAND soak_test)
set_tests_properties(soak PROPERTIES TIMEOUT 900 LABELS soak)

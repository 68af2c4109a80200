# How the program fails: no mouse driver, an undrawable character, no audio device, a full
# keyboard buffer.
add_executable(failures_test
  ${CMAKE_CURRENT_LIST_DIR}/full_keyboard_buffer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/no_audio_device_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/no_mouse_driver_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undrawable_character_test.cpp
)
target_link_libraries(failures_test PRIVATE laborion_shell GTest::gtest_main)
gtest_discover_tests(failures_test DISCOVERY_MODE PRE_TEST)

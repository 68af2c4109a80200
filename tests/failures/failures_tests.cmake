# How the program fails: no mouse driver, an undrawable character, a full keyboard buffer;
# the headless run's recorded tones.
add_executable(failures_test
  ${CMAKE_CURRENT_LIST_DIR}/full_keyboard_buffer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/headless_tones_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/no_mouse_driver_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undrawable_character_test.cpp
)
target_link_libraries(failures_test PRIVATE laborion_shell GTest::gtest_main)
gtest_discover_tests(failures_test DISCOVERY_MODE PRE_TEST)

# The window's beeper when the audio device cannot be opened (SDL, no display needed).
if(TARGET laborion_window)
  find_package(SDL2 REQUIRED)
  add_executable(no_audio_device_test ${CMAKE_CURRENT_LIST_DIR}/no_audio_device_test.cpp)
  target_link_libraries(no_audio_device_test PRIVATE laborion_window SDL2::SDL2 GTest::gtest_main)
  gtest_discover_tests(no_audio_device_test)
endif()

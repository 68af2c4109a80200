# The SDL window front end; include() from this folder's CMakeLists.txt.
find_package(SDL2 REQUIRED)

# Key translation and picture placement: plain arithmetic that the tests reach without SDL.
add_library(laborion_window_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_layout.cpp
)
target_link_libraries(laborion_window_logic PUBLIC laborion_platform)

add_library(laborion_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_machine.cpp
)
target_link_libraries(laborion_window PUBLIC laborion_window_logic laborion_platform
                      PRIVATE SDL2::SDL2)

add_library(laborion_test_support STATIC ${CMAKE_CURRENT_LIST_DIR}/script_run.cpp)
target_include_directories(laborion_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(laborion_test_support PUBLIC laborion_shell laborion_headless)

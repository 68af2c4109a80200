# The icon drawn at build time, and the window icon's generated pixel data.
add_executable(icon_test ${CMAKE_CURRENT_LIST_DIR}/icon_test.cpp)
target_link_libraries(icon_test PRIVATE laborion_icon_image laborion_icon_data GTest::gtest_main)
gtest_discover_tests(icon_test)

# Whole-screen pictures compared with reviewed references. Each line of cases.txt:
#   NAME SCRIPT REFERENCE   (script in scripts/, reference image beside cases.txt)
add_executable(golden_check ${CMAKE_CURRENT_LIST_DIR}/golden_check.cpp)
target_link_libraries(golden_check PRIVATE laborion_test_support laborion_png)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/cases.txt golden_cases REGEX "^[^#]")
foreach(line IN LISTS golden_cases)
  separate_arguments(fields UNIX_COMMAND "${line}")
  list(GET fields 0 name)
  list(GET fields 1 script)
  list(GET fields 2 reference)
  add_test(NAME golden.${name}
           COMMAND golden_check ${CMAKE_CURRENT_LIST_DIR}/scripts/${script}
                   ${CMAKE_CURRENT_LIST_DIR}/${reference} ${CMAKE_BINARY_DIR}/golden/${name})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/cases.txt)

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

# A picture that matches is not enough: a run that ends in an error stop fails the check.
add_test(NAME golden_check.refuses_an_error_stop
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:laborion> -DCHECK=$<TARGET_FILE:golden_check>
                 -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/refused/error_stop.txt
                 -DOUT=${CMAKE_BINARY_DIR}/golden/refuses_an_error_stop
                 -P ${CMAKE_CURRENT_LIST_DIR}/refused/expect_refused.cmake)

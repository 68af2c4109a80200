# golden_check on a run that ends in an error stop, against a reference of the very picture
# that run shoots (taken with the program itself, which also exits with the stop's number):
# the check must fail, and on the exit status alone.
#   cmake -DPROGRAM=... -DCHECK=... -DSCRIPT=... -DOUT=... -P expect_refused.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/program)
execute_process(COMMAND ${PROGRAM} --headless --script ${SCRIPT}
                WORKING_DIRECTORY ${OUT}/program RESULT_VARIABLE program_status
                ERROR_VARIABLE program_errors)
if(NOT program_status EQUAL 68 OR NOT EXISTS ${OUT}/program/actual.png)
  message(FATAL_ERROR "the program should shoot and stop with 68, it gave '${program_status}'"
                      " ${program_errors}")
endif()

execute_process(COMMAND ${CHECK} ${SCRIPT} ${OUT}/program/actual.png ${OUT}/check
                RESULT_VARIABLE check_status ERROR_VARIABLE check_errors)
if(check_status EQUAL 0)
  message(FATAL_ERROR "golden_check passed a run that ended in error stop 68")
endif()
if(NOT check_errors MATCHES "error stop 68 \\(exit status 68\\)")
  message(FATAL_ERROR "golden_check failed without naming the error stop: ${check_errors}")
endif()
if(check_errors MATCHES "differ")
  message(FATAL_ERROR "the picture should match its reference: ${check_errors}")
endif()
message(STATUS "refused as it should be: ${check_errors}")

# Runs an example program and compares its standard output, byte for byte,
# with a file of the expected text.
#
#   cmake -DPROGRAM=path -DEXPECTED=file [-DINPUT=file] [-DNEEDS=file]
#         [-DSTATUS=n -DERRORS=file] -P run_example.cmake [-- ARGUMENT...]
#
# INPUT becomes the program's standard input (otherwise it is empty).  When
# the file NEEDS is absent the run is skipped with a message that says so.
# STATUS is the exit status the run must have (otherwise 0); ERRORS, a file
# of the text its standard error must have (otherwise any).

set(args)
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_dashes)
    list(APPEND args "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_dashes TRUE)
  endif()
endforeach()

if(DEFINED NEEDS AND NOT EXISTS "${NEEDS}")
  message("SKIPPED: ${NEEDS} is absent")
  return()
endif()
if(NOT DEFINED INPUT)
  set(INPUT /dev/null)
endif()
if(NOT DEFINED STATUS)
  set(STATUS 0)
endif()

execute_process(COMMAND "${PROGRAM}" ${args}
                INPUT_FILE "${INPUT}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(READ "${EXPECTED}" want)
set(want_err "${err}")
if(DEFINED ERRORS)
  file(READ "${ERRORS}" want_err)
endif()
if(NOT status STREQUAL STATUS OR NOT out STREQUAL want
   OR NOT err STREQUAL want_err)
  string(JOIN " " command "${PROGRAM}" ${args})
  message("${command}: exit status ${status}\n--- standard error:\n${err}"
          "--- standard output:\n${out}--- expected, ${EXPECTED}:\n${want}"
          "--- expected status ${STATUS} and standard error:\n${want_err}")
  message(FATAL_ERROR "the output is not the expected one")
endif()

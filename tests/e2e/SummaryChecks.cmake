# What the end-to-end scripts share: running the executable on the script's data directory and
# reading and checking its JSON summary. Needs EXE and `data` set by the including script.

# run(<out> <args...>): runs EXE with the arguments and --data-dir ${data}; the summary into <out>.
function(run out)
  execute_process(COMMAND ${EXE} ${ARGN} --data-dir ${data} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE rc)
  message(STATUS "summary: ${o}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}: ${e}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
endfunction()

# get(<json> <out> <member path...>): the member, or a failure naming it.
function(get json out)
  string(JSON v ERROR_VARIABLE jerr GET "${json}" ${ARGN})
  if(jerr)
    message(FATAL_ERROR "no '${ARGN}' in the summary (${jerr})")
  endif()
  set(${out} "${v}" PARENT_SCOPE)
endfunction()

function(expect what got want)
  if(NOT "${got}" STREQUAL "${want}")
    message(FATAL_ERROR "${what}: expected '${want}', got '${got}'")
  endif()
endfunction()

function(expect_more what got than)
  if(NOT got GREATER than)
    message(FATAL_ERROR "${what}: expected more than ${than}, got '${got}'")
  endif()
endfunction()

# Runs `nemora --screenshot` and a pixel checker on the PNG it wrote, then (with SELF_TEST ON) the
# checker's self-test, which must reject doctored copies of the frame.
# Inputs (lists separated by "|", since -D values cannot carry ";"):
#   EXE, CHECK, WORK        the executable, the checker, a scratch folder
#   SHOT                    the executable's arguments after --screenshot <png>
#   CHECK_BEFORE, CHECK_AFTER  the checker's arguments before and after the PNG's path
#   SELF_TEST               ON to run `CHECK --self-test ...` as well
string(REPLACE "|" ";" shot "${SHOT}")
string(REPLACE "|" ";" before "${CHECK_BEFORE}")
string(REPLACE "|" ";" after "${CHECK_AFTER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(png ${WORK}/frame.png)
execute_process(COMMAND ${EXE} --screenshot ${png} ${shot} --data-dir ${WORK}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nemora --screenshot exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no PNG was written\n${err}")
endif()
set(modes "")
if(SELF_TEST)
  list(APPEND modes "--self-test")
endif()
foreach(mode "" ${modes})
  set(command ${CHECK})
  if(mode)
    list(APPEND command ${mode})
  endif()
  execute_process(COMMAND ${command} ${before} ${png} ${after}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot check ${mode} failed (${rc})\n${out}\n${err}")
  endif()
endforeach()

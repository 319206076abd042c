# Runs `nemora --screenshot ... --scene SCENE --seed SEED` and the match checker on the PNG.
# Inputs: EXE, CHECK, MODE, SCENE, AT, SEED, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(png ${WORK}/frame.png)
execute_process(
  COMMAND ${EXE} --screenshot ${png} --at ${AT} --seed ${SEED} --scene ${SCENE} --data-dir ${WORK}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nemora --screenshot exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no PNG was written\n${err}")
endif()
execute_process(COMMAND ${CHECK} ${MODE} ${png} ${AT} ${SEED} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the ${MODE} screenshot check failed (${rc})\n${out}\n${err}")
endif()
execute_process(COMMAND ${CHECK} --self-test ${MODE} ${png} ${AT} ${SEED} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the ${MODE} checker's self-test failed (${rc})\n${out}\n${err}")
endif()

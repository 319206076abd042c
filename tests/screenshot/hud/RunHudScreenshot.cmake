# Runs `nemora --screenshot ... --scene Playground --autopilot`, then the HUD checker on the PNG
# and the checker's self-test. Inputs: EXE, CHECK, AT, SEED, WORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(png ${WORK}/hud.png)
execute_process(
  COMMAND ${EXE} --screenshot ${png} --at ${AT} --seed ${SEED} --scene Playground --autopilot --data-dir ${WORK}/data
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nemora --screenshot exited with ${rc}\n${out}\n${err}")
endif()
if(NOT EXISTS ${png})
  message(FATAL_ERROR "no PNG was written\n${err}")
endif()
foreach(mode "" "--self-test")
  execute_process(COMMAND ${CHECK} ${mode} ${png} ${AT} ${SEED} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the HUD screenshot check ${mode} failed (${rc})\n${out}\n${err}")
  endif()
endforeach()

# Runs EXE headless with the autopilot for SECONDS on each seed from 1 to SEEDS, each on a fresh data
# directory, and requires at least MIN of those runs to reach a points goal (goals_reached above 0):
# the first goal is within reach of a player who keeps eating and steers clear of the walls. The
# figures of every seed are printed, so a failure shows how far the tuning fell short.
file(REMOVE_RECURSE "${WORK}")
set(reached 0)
foreach(seed RANGE 1 ${SEEDS})
  execute_process(COMMAND ${EXE} --headless --scene Playground --seconds ${SECONDS} --seed ${seed} --autopilot
                          --data-dir ${WORK}/data${seed}
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: exit code ${rc}\n${out}")
  endif()
  string(JSON goals GET "${out}" goals_reached)
  string(JSON failed GET "${out}" goals_failed)
  string(JSON deaths GET "${out}" player_deaths)
  message(STATUS "seed ${seed}: goals reached ${goals}, failed ${failed}, player deaths ${deaths}")
  if(goals GREATER 0)
    math(EXPR reached "${reached} + 1")
  endif()
endforeach()
if(reached LESS MIN)
  message(FATAL_ERROR "a goal was reached in ${reached} of ${SEEDS} runs; at least ${MIN} expected")
endif()
message(STATUS "a goal was reached in ${reached} of ${SEEDS} runs")

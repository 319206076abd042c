# A new player's first two launches through the real executable, in one fresh data directory:
#   1. the boot on a fresh directory goes straight into a match (the autopilot accepts the terms
#      and plays); the match ends and is counted, so the profile saved shows one game;
#   2. the next launch boots into the lobby, whose play button (pressed by the autopilot) starts a
#      match, and the profile it starts from shows that one game.
# The second launch's lobby needs a build with the lobby scene; without one this script checks all
# the rest, then reports the test as skipped ("SKIPPED: no lobby scene") rather than passed.
# Inputs: EXE, WORK, ARGS (|-separated, run 1), ARGS2 (|-separated, run 2).
string(REPLACE "|" ";" args1 "${ARGS}")
string(REPLACE "|" ";" args2 "${ARGS2}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data ${WORK}/data)

function(run out)
  execute_process(COMMAND ${EXE} ${ARGN} --data-dir ${data} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE rc)
  message(STATUS "summary: ${o}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "exit code ${rc}: ${e}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
endfunction()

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

# The scenes the executable lists in its help.
execute_process(COMMAND ${EXE} --help OUTPUT_VARIABLE help)
string(REGEX MATCH "Scene to start in:[^\n]*[ ,]Lobby[,\n]" lobbyListed "${help}")
if(lobbyListed)
  set(lobbyAt 0)
else()
  set(lobbyAt -1)
endif()

run(first ${args1})
get("${first}" errors errors_logged)
expect("first launch: errors" "${errors}" 0)
get("${first}" boot scenes 0)
expect("first launch: the first scene" "${boot}" "Boot")
get("${first}" match scenes 1)
expect("first launch: the boot's next scene" "${match}" "Playground")
get("${first}" deaths player_deaths)
expect("first launch: the player's deaths" "${deaths}" 1)
get("${first}" gamesStart profile_games_start)
expect("first launch: games when the profile was loaded" "${gamesStart}" 0)
get("${first}" gamesSaved profile_games_saved)
expect("first launch: games saved once the match ended" "${gamesSaved}" 1)
if(NOT lobbyAt EQUAL -1)
  get("${first}" lobby scenes 2)
  expect("first launch: the results' way out" "${lobby}" "Lobby")
endif()

run(second ${args2})
get("${second}" errors errors_logged)
expect("second launch: errors" "${errors}" 0)
get("${second}" boot scenes 0)
expect("second launch: the first scene" "${boot}" "Boot")
get("${second}" gamesStart profile_games_start)
expect("second launch: the games the profile shows" "${gamesStart}" 1)
if(lobbyAt EQUAL -1)
  message(STATUS "SKIPPED: no lobby scene in this build, so the second launch's lobby is not checked")
  return()
endif()
get("${second}" lobby scenes 1)
expect("second launch: the boot's next scene" "${lobby}" "Lobby")
get("${second}" match scenes 2)
expect("second launch: the lobby's play button" "${match}" "Playground")

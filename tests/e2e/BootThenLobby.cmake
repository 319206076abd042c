# A new player's first two launches through the real executable, in one fresh data directory:
#   1. the boot on a fresh directory goes straight into a match (the autopilot accepts the terms
#      and plays); the match ends and is counted, so the profile saved shows one game;
#   2. the next launch boots into the lobby, whose play button (pressed by the autopilot) starts a
#      match, and the profile it starts from shows that one game.
# Inputs: EXE, WORK, ARGS (|-separated, run 1), ARGS2 (|-separated, run 2).
string(REPLACE "|" ";" args1 "${ARGS}")
string(REPLACE "|" ";" args2 "${ARGS2}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(data ${WORK}/data)

include(${CMAKE_CURRENT_LIST_DIR}/SummaryChecks.cmake)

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
get("${first}" lobby scenes 2)
expect("first launch: the results' way out" "${lobby}" "Lobby")

run(second ${args2})
get("${second}" errors errors_logged)
expect("second launch: errors" "${errors}" 0)
get("${second}" boot scenes 0)
expect("second launch: the first scene" "${boot}" "Boot")
get("${second}" gamesStart profile_games_start)
expect("second launch: the games the profile shows" "${gamesStart}" 1)
get("${second}" lobby scenes 1)
expect("second launch: the boot's next scene" "${lobby}" "Lobby")
get("${second}" match scenes 2)
expect("second launch: the lobby's play button" "${match}" "Playground")

# Runs the program the way the README promises and checks its statistics and screenshot.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
    COMMAND ${EXE} --headless --frames 120 --seed 5 --stats --data-dir ${WORK}/data
    OUTPUT_VARIABLE out1 RESULT_VARIABLE rc1)
if(NOT rc1 EQUAL 0)
    message(FATAL_ERROR "program failed (${rc1}): ${out1}")
endif()
string(JSON frames GET "${out1}" frames)
if(NOT frames EQUAL 120)
    message(FATAL_ERROR "expected 120 frames, got ${frames}: ${out1}")
endif()
string(JSON hash1 GET "${out1}" state_hash)
# A first start: the day's three adverts, no video asked for.
string(JSON adsChance GET "${out1}" ads_chance)
string(JSON adState GET "${out1}" ad_state)
if(NOT adsChance EQUAL 3 OR NOT adState STREQUAL "idle")
    message(FATAL_ERROR "expected ads_chance 3 and ad_state idle: ${out1}")
endif()
# Offline: no check of the game's server, the built-in nicknames, the settings' update
# address, nothing shared yet.
execute_process(
    COMMAND ${EXE} --headless --offline --frames 10 --seed 5 --stats --data-dir ${WORK}/data
    OUTPUT_VARIABLE outOff RESULT_VARIABLE rcOff)
string(JSON remote GET "${outOff}" remote)
string(JSON names GET "${outOff}" names)
string(JSON link GET "${outOff}" update_link)
string(JSON shareType TYPE "${outOff}" share_file)
if(NOT rcOff EQUAL 0 OR NOT remote STREQUAL "off" OR names LESS 40 OR NOT link MATCHES "^https://"
   OR NOT shareType STREQUAL "NULL")
    message(FATAL_ERROR "expected remote off, the built-in names, an update link, no share: ${outOff}")
endif()
execute_process(
    COMMAND ${EXE} --headless --frames 120 --seed 5 --stats --data-dir ${WORK}/data
    OUTPUT_VARIABLE out2 RESULT_VARIABLE rc2)
string(JSON hash2 GET "${out2}" state_hash)
if(NOT hash1 STREQUAL hash2)
    message(FATAL_ERROR "same seed, different state: ${hash1} vs ${hash2}")
endif()
execute_process(
    COMMAND ${EXE} --headless --frames 30 --screenshot ${WORK}/shot.png --data-dir ${WORK}/data
    RESULT_VARIABLE rc3)
if(NOT rc3 EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
    message(FATAL_ERROR "screenshot not written (${rc3})")
endif()
file(SIZE ${WORK}/shot.png shotSize)
if(shotSize LESS 2000)
    message(FATAL_ERROR "screenshot suspiciously small: ${shotSize} bytes")
endif()

# Ten simulated minutes of the pilot, as the README gives them: worms die and leave corpses
# that get eaten, the board holds ten rows sorted by length, the pilot dies now and then and
# the next match starts by itself, and the last ended match's five results texts are kept.
execute_process(
    COMMAND ${EXE} --headless --autoplay --bot --frames 36000 --seed 7 --stats
            --data-dir ${WORK}/data
    OUTPUT_VARIABLE out4 RESULT_VARIABLE rc4)
if(NOT rc4 EQUAL 0)
    message(FATAL_ERROR "piloted run failed (${rc4}): ${out4}")
endif()
foreach(field deaths corpses_eaten player_rank)
    string(JSON value GET "${out4}" ${field})
    if(NOT value GREATER 0)
        message(FATAL_ERROR "piloted run: ${field} is ${value}: ${out4}")
    endif()
endforeach()
string(JSON matches GET "${out4}" matches)
string(JSON gameOver GET "${out4}" game_over)
if(matches LESS 2 OR NOT gameOver)
    message(FATAL_ERROR "piloted run: ${matches} matches, game over ${gameOver}: ${out4}")
endif()
string(JSON rows LENGTH "${out4}" leaderboard)
if(NOT rows EQUAL 10)
    message(FATAL_ERROR "piloted run: ${rows} leaderboard rows: ${out4}")
endif()
set(previous "")
foreach(i RANGE 9)
    string(JSON cells LENGTH "${out4}" leaderboard ${i})
    string(JSON length GET "${out4}" leaderboard ${i} 1)
    string(REPLACE "," "" length "${length}")
    if(NOT cells EQUAL 2 OR NOT length MATCHES "^[0-9]+$")
        message(FATAL_ERROR "piloted run: leaderboard row ${i} malformed: ${out4}")
    endif()
    if(NOT previous STREQUAL "" AND length GREATER previous)
        message(FATAL_ERROR "piloted run: leaderboard not sorted at row ${i}: ${out4}")
    endif()
    set(previous ${length})
endforeach()
string(JSON texts LENGTH "${out4}" results)
string(JSON time GET "${out4}" results 3)
string(JSON coins GET "${out4}" results 4)
if(NOT texts EQUAL 5 OR NOT time MATCHES "Estimated Time:.*\n[0-9]" OR
   NOT coins MATCHES "Collected Coin:.*\n[0-9]+$")
    message(FATAL_ERROR "piloted run: results texts: ${out4}")
endif()

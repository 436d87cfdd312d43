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

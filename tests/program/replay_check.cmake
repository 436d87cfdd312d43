# Recording and replaying from the command line: a bot's headless run and a windowed run
# (under a virtual screen, when xvfb-run is there) play back headless to their recorded state
# hash without touching the data folder's saved records; bad files and settings that would
# change the recorded match stop with a clear line. Run by CTest with -DEXE and -DWORK.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")

# run(<name> <expected exit> <args>...): sets out, err.
function(run name expected)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE o ERROR_VARIABLE e RESULT_VARIABLE rc
        TIMEOUT 600)
    if(NOT rc STREQUAL expected)
        string(APPEND failures "${name}: exit ${rc}, expected ${expected}\n${o}\n${e}\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
    set(out "${o}" PARENT_SCOPE)
    set(err "${e}" PARENT_SCOPE)
endfunction()

# replays(<name> <file> <recording's stats>): the headless replay ends on the recorded hash.
function(replays name file recordedOut)
    string(JSON recorded GET "${recordedOut}" state_hash)
    string(JSON frames GET "${recordedOut}" frames)
    run(${name} 0 ${EXE} --headless --replay ${file} --stats --data-dir ${WORK}/replayed)
    string(JSON matches GET "${out}" replay_matches)
    string(JSON replayHash GET "${out}" replay_hash)
    string(JSON recordedHash GET "${out}" recorded_hash)
    string(JSON replayFrames GET "${out}" frames)
    if(NOT matches STREQUAL "ON" OR NOT replayHash STREQUAL recorded
       OR NOT recordedHash STREQUAL recorded OR NOT replayFrames EQUAL frames)
        string(APPEND failures "${name}: recorded ${recorded} in ${frames} frames, replayed "
            "${replayHash} in ${replayFrames} (recorded_hash ${recordedHash}, matches ${matches})\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

# A bot's run on saved records of an earlier one.
run(earlier 0 ${EXE} --headless --autoplay --frames 60 --seed 2 --data-dir ${WORK}/data)
run(record 0 ${EXE} --headless --autoplay --bot --frames 1500 --seed 3 --rivals 20
    --steering direction --record ${WORK}/bot.wmr --stats --data-dir ${WORK}/data)
set(botOut "${out}")
file(READ ${WORK}/data/preferences.json records)
file(READ ${WORK}/data/options.json options)
replays(replay ${WORK}/bot.wmr "${botOut}")
if(EXISTS ${WORK}/replayed/preferences.json OR EXISTS ${WORK}/replayed/options.json)
    string(APPEND failures "the replay wrote saved records into its data folder\n")
endif()
# Replayed on the recording's own folder, whose records have moved on since: they stay.
run(later 0 ${EXE} --headless --autoplay --frames 30 --seed 4 --steering follow
    --data-dir ${WORK}/data)
file(READ ${WORK}/data/options.json laterOptions)
run(replay-on-data 0 ${EXE} --headless --replay ${WORK}/bot.wmr --stats --data-dir ${WORK}/data)
string(JSON matches GET "${out}" replay_matches)
string(JSON steering GET "${out}" steering)
file(READ ${WORK}/data/options.json afterOptions)
if(NOT matches STREQUAL "ON" OR NOT steering STREQUAL "direction"
   OR NOT afterOptions STREQUAL laterOptions)
    string(APPEND failures "replay on the data folder: matches ${matches}, steering "
        "${steering}, options before ${laterOptions}, after ${afterOptions}\n")
endif()

# Without --record, the results' Save replay keeps the run so far in the data folder.
file(WRITE ${WORK}/save.ui "wait-for GameOverMenu 3000\npress SaveReplayButton\nwait 5\nquit\n")
run(save 0 ${EXE} --headless --autoplay --seed 1 --ui-script ${WORK}/save.ui --data-dir ${WORK}/saving)
file(GLOB saved ${WORK}/saving/replays/replay-*.wmr)
list(LENGTH saved savedCount)
if(NOT savedCount EQUAL 1)
    string(APPEND failures "Save replay: ${savedCount} files in replays/: ${saved}\n")
else()
    run(saved-replay 0 ${EXE} --headless --replay ${saved} --stats --data-dir ${WORK}/replayed)
    string(JSON matches GET "${out}" replay_matches)
    string(JSON menu GET "${out}" menu)
    if(NOT matches STREQUAL "ON" OR NOT menu STREQUAL "GameOverMenu")
        string(APPEND failures "Save replay's file: matches ${matches}, menu ${menu}\n")
    endif()
endif()

# A window's run, with its real clock: replayed headless to its state, and in the window to
# the very picture its last frame showed.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    run(window 0 ${XVFB_RUN} -a env SDL_VIDEODRIVER=x11 ${EXE} --autoplay --bot --frames 300
        --seed 5 --record ${WORK}/window.wmr --stats --data-dir ${WORK}/window
        --screenshot ${WORK}/live.png)
    replays(window-replay ${WORK}/window.wmr "${out}")
    run(window-replay-shown 0 ${XVFB_RUN} -a env SDL_VIDEODRIVER=x11 ${EXE}
        --replay ${WORK}/window.wmr --data-dir ${WORK}/window-replayed
        --screenshot ${WORK}/replayed.png)
    file(SHA256 ${WORK}/live.png live)
    file(SHA256 ${WORK}/replayed.png replayed)
    if(NOT live STREQUAL replayed)
        string(APPEND failures "the window's replay does not end on the live run's picture\n")
    endif()
else()
    message(STATUS "xvfb-run is not installed: the windowed recording is not checked")
endif()

# Bad files and settings that would change the recorded match.
# refused(<name> <exit> <expected stderr> <args>...)
function(refused name code expected)
    run(${name} ${code} ${EXE} --headless ${ARGN} --data-dir ${WORK}/refused)
    if(NOT err MATCHES "${expected}")
        string(APPEND failures "${name}: stderr does not say '${expected}':\n${err}\n")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()
file(WRITE ${WORK}/text.wmr "not a recording\n")
execute_process(COMMAND head -c 200 ${WORK}/bot.wmr OUTPUT_FILE ${WORK}/cut.wmr)
refused(missing 1 "--replay ${WORK}/none.wmr: it cannot be opened \\(No such file or directory\\)"
    --replay ${WORK}/none.wmr)
refused(text 1 "--replay ${WORK}/text.wmr: it is not a replay file" --replay ${WORK}/text.wmr)
refused(cut 1 "--replay ${WORK}/cut.wmr: the header is cut short: 188 bytes are there of"
    --replay ${WORK}/cut.wmr)
foreach(option --bot --seed --rivals --record --autoplay --ui-script)
    set(value "")
    if(option MATCHES "seed|rivals")
        set(value 3)
    elseif(option MATCHES "record|ui-script")
        set(value ${WORK}/other)
    endif()
    refused(replay${option} 2 "${option} excludes --replay" --replay ${WORK}/bot.wmr ${option}
        ${value})
endforeach()
refused(record-nowhere 1 "--record ${WORK}/no/such/r.wmr: No such file or directory"
    --record ${WORK}/no/such/r.wmr)

if(failures)
    message(FATAL_ERROR "recording and replay:\n${failures}")
endif()

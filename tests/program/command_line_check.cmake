# The program's answers to odd command lines and to places it cannot write: one row per case,
# each with the exit code and the words the user must see. Run by CTest with -DEXE (the built
# program) and -DWORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data ${WORK}/full ${WORK}/log-blocked/wrigglemoor.log)
file(WRITE ${WORK}/plain-file "a file, not a folder\n")
execute_process(COMMAND mkfifo ${WORK}/fifo RESULT_VARIABLE fifoRc)

set(failures "")

# run(<name> RC <code> [ERR <regex>...] [NOT_ERR <regex>...] [OUT <regex>...] [ONCE <regex>]
#     [WRAP <command prefix>...] ARGS <arguments>...)
# Leaves the run's stdout and stderr in run_out and run_err.
function(run name)
    cmake_parse_arguments(R "" "RC;ONCE" "ARGS;ERR;NOT_ERR;OUT;WRAP" ${ARGN})
    execute_process(COMMAND ${R_WRAP} ${EXE} ${R_ARGS}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
    set(problems "")
    if(NOT "${rc}" STREQUAL "${R_RC}")
        string(APPEND problems "  exit ${rc}, expected ${R_RC}\n")
    endif()
    foreach(re IN LISTS R_ERR)
        if(NOT err MATCHES "${re}")
            string(APPEND problems "  stderr lacks /${re}/\n")
        endif()
    endforeach()
    foreach(re IN LISTS R_NOT_ERR)
        if(err MATCHES "${re}")
            string(APPEND problems "  stderr has /${re}/\n")
        endif()
    endforeach()
    foreach(re IN LISTS R_OUT)
        if(NOT out MATCHES "${re}")
            string(APPEND problems "  stdout lacks /${re}/\n")
        endif()
    endforeach()
    if(R_ONCE)
        string(REGEX MATCHALL "${R_ONCE}" seen "${err}")
        list(LENGTH seen count)
        if(NOT count EQUAL 1)
            string(APPEND problems "  /${R_ONCE}/ said ${count} times, expected once\n")
        endif()
    endif()
    if(problems)
        set(failures "${failures}${name}:\n${problems}  stderr: ${err}\n  stdout: ${out}\n"
            PARENT_SCOPE)
    endif()
    set(run_out "${out}" PARENT_SCOPE)
    set(run_err "${err}" PARENT_SCOPE)
endfunction()

set(quick --headless --frames 2 --stats --data-dir ${WORK}/data)
set(usage "Run with --help|expected")

# --- numbers: refused, never wrapped or saturated ---------------------------------------------
run("frames past the largest signed count" RC 2 ARGS --headless --frames 9223372036854775808
    ERR "--frames: expected a whole number of frames from 0 to 9223372036854775807"
        "got '9223372036854775808'")
run("frames past 2^64" RC 2 ARGS --headless --frames 99999999999999999999
    ERR "--frames: expected a whole number")
run("negative frames" RC 2 ARGS --headless --frames -3 ERR "--frames: expected")
run("negative seed" RC 2 ARGS --headless --frames 2 --seed -1
    ERR "--seed: expected a whole number from 0 to 18446744073709551615" "got '-1'")
run("seed past 2^64-1" RC 2 ARGS --headless --frames 2 --seed 18446744073709551616
    ERR "--seed: expected" "got '18446744073709551616'")
run("seed with letters" RC 2 ARGS --headless --frames 2 --seed 7x ERR "--seed: expected")
run("largest seed" RC 0 ARGS ${quick} --seed 18446744073709551615
    OUT "\"seed\":18446744073709551615," ERR "started; seed 18446744073709551615; arguments: ")
run("seed 0 draws one from the clock and says which" RC 0 ARGS ${quick} --seed 0
    ERR "seed ([0-9]+) \\(drawn from the clock; --seed ([0-9]+) plays this run again\\)")
if(run_err MATCHES "seed ([0-9]+) \\(drawn")
    set(drawn ${CMAKE_MATCH_1})
    if(NOT run_out MATCHES "\"seed\":${drawn},")
        string(APPEND failures "seed 0: the logged seed ${drawn} is not the one run\n")
    endif()
endif()
run("bad window size" RC 2 ARGS --size 100x100 ERR "--size: expected WxH")
run("unknown option" RC 2 ARGS --no-such-option ERR "not expected")

# --- the pilot: it plays with the mouse, which --touch turns into fingers ----------------------
run("bot with touch" RC 2 ARGS --headless --frames 2 --bot --touch --data-dir ${WORK}/data
    ERR "--bot: the pilot steers with the mouse, which --touch turns into fingers; use one or the other")
run("touch with bot, either order" RC 2 ARGS --touch --bot --headless --frames 2
    ERR "--bot: the pilot steers")
run("bot alone plays" RC 0 ARGS ${quick} --autoplay --bot --seed 7 OUT "\"matches\":1"
    NOT_ERR "--bot:")

# --- the data folder: the run goes on, and says once that nothing is kept -----------------------
set(unsaved "cannot be written \\([^)]+\\): nothing will be saved")
run("data folder under /sys" RC 0 ARGS --headless --frames 2 --stats --data-dir /sys
    ONCE "${unsaved}" OUT "\"data_dir_writable\":false")
run("data folder under /proc" RC 0 ARGS --headless --frames 2 --stats --data-dir /proc/wm/data
    ONCE "${unsaved}" OUT "\"data_dir_writable\":false")
run("a file as the data folder" RC 0 ARGS --headless --frames 2 --stats
    --data-dir ${WORK}/plain-file ONCE "${unsaved}" OUT "\"data_dir_writable\":false")
run("a writable data folder" RC 0 ARGS ${quick} OUT "\"data_dir_writable\":true"
    NOT_ERR "nothing will be saved|cannot be opened")
run("a log file that cannot be opened" RC 0 ARGS --headless --frames 2 --stats
    --data-dir ${WORK}/log-blocked OUT "\"data_dir_writable\":true"
    ONCE "log file [^ ]+wrigglemoor.log cannot be opened \\([^)]+\\): the log goes to stderr only")

# --- the screenshot: refused up front where it can never be written, failure reported ----------
run("screenshot onto a folder" RC 2 ARGS --headless --frames 2 --screenshot ${WORK}/data
    ERR "--screenshot: .*data is a folder; nothing would be written")
if(fifoRc EQUAL 0)
    run("screenshot onto a pipe" RC 2 ARGS --headless --frames 2 --screenshot ${WORK}/fifo
        ERR "--screenshot: .*fifo exists and is not a regular file")
endif()
# A file-size limit stands in for a full disk; the ignored signal lets the write fail with EFBIG.
set(fileSizeLimit "trap '' XFSZ\nulimit -f 40\nexec \"$0\" \"$@\"")
run("screenshot on a full disk" RC 1 WRAP sh -c "${fileSizeLimit}"
    ARGS --headless --frames 2 --data-dir ${WORK}/data --screenshot ${WORK}/full/shot.png
    ERR "screenshot not written to [^ ]+shot.png: write: File too large"
    NOT_ERR "screenshot written")
file(GLOB left ${WORK}/full/*)
if(left)
    string(APPEND failures "screenshot on a full disk: left behind ${left}\n")
endif()

# --- the steering option: the flag's choice is kept for the next runs --------------------------
file(MAKE_DIRECTORY ${WORK}/steer)
set(steer --headless --frames 2 --stats --data-dir ${WORK}/steer)
run("unknown steering" RC 2 ARGS ${steer} --steering sideways
    ERR "--steering: expected follow or direction, got 'sideways'")
if(EXISTS ${WORK}/steer/options.json)
    string(APPEND failures "unknown steering: options.json written\n")
endif()
run("steering by default" RC 0 ARGS ${steer} OUT "\"steering\":\"follow\"")
run("steering for this run" RC 0 ARGS ${steer} --steering direction
    OUT "\"steering\":\"direction\"")
run("steering kept from the last run" RC 0 ARGS ${steer} OUT "\"steering\":\"direction\"")
file(WRITE ${WORK}/steer/options.json "{\"steering\": 5}")
run("a bad options file" RC 0 ARGS ${steer} OUT "\"steering\":\"follow\""
    ONCE "options.json: \"steering\" is not a text; the default options are used and the file is kept as [^ ]+options.json.bad")
if(NOT EXISTS ${WORK}/steer/options.json.bad)
    string(APPEND failures "a bad options file: not kept aside\n")
endif()

# --- rivals: how many ranked rivals a match starts with ------------------------------------------
foreach(bad -1 5001 3x "3 " ten 99999999999999999999)
    run("rivals '${bad}'" RC 2 ARGS ${quick} --rivals ${bad}
        ERR "--rivals: expected a whole number of rivals from 0 to 5000, got '${bad}'"
        NOT_ERR "started; seed")
endforeach()
set(match --headless --autoplay --frames 30 --seed 7 --stats --data-dir ${WORK}/data)
run("rivals by default" RC 0 ARGS ${match} OUT "\"ranked\":10,")
run("no rivals" RC 0 ARGS ${match} --rivals 0 OUT "\"ranked\":1,")
# Packed this tightly, a few rivals die in the first frames.
run("the most rivals" RC 0 ARGS ${match} --rivals 5000 OUT "\"worms\":50[0-9][0-9],")

# --- UI scripts: a bad line stops the run before it starts; a failed action fails it -------------
file(WRITE ${WORK}/bad-line.txt "wait 2\nkey Enter\nquit\n")
run("a UI script with a bad line" RC 2 ARGS ${quick} --ui-script ${WORK}/bad-line.txt
    ERR "--ui-script [^ ]+bad-line.txt: line 2: key: unknown key 'Enter'"
    NOT_ERR "started; seed")
run("a UI script that is not there" RC 2 ARGS ${quick} --ui-script ${WORK}/none.txt
    ERR "--ui-script [^ ]+none.txt: does not exist")
file(WRITE ${WORK}/no-button.txt "wait 2\npress StartButton\nquit\n")
run("a UI script pressing what is not there" RC 1 ARGS --headless --stats --data-dir ${WORK}/data
    --ui-script ${WORK}/no-button.txt
    ERR "--ui-script [^ ]+no-button.txt line 2: no button named 'StartButton'" OUT "\"frames\":3,")
file(WRITE ${WORK}/cut-short.txt "wait 2\nwait-for GameOverMenu 3600\nquit\n")
run("a UI script cut short by --frames" RC 1 ARGS ${quick} --ui-script ${WORK}/cut-short.txt
    ERR "line 2: the run ended before this line was done")
file(WRITE ${WORK}/lose.txt "wait 2\ntype Ann\nkey Return\nkey Return\nwait-for GameOverMenu 3600\nscreenshot ${WORK}/results.png\n"
    "press HomeButton\nwait-for MainMenu 5\nquit\n")
run("a UI script that loses a match and goes home" RC 0 ARGS --headless --seed 7 --stats
    --data-dir ${WORK}/data --ui-script ${WORK}/lose.txt
    OUT "\"player_alive\":false" "\"game_over\":true" "\"matches\":1,"
    ERR "screenshot written to [^ ]+results.png \\(1280x720\\)")

# --- the hash trace: a line a frame, ending in the hash the statistics give ---------------------
run("hash trace with a state dump" RC 0 ARGS --headless --autoplay --frames 3 --stats
    --data-dir ${WORK}/data --hash-trace ${WORK}/trace.txt --state-dump 2)
file(READ ${WORK}/trace.txt trace)
string(REGEX MATCH "\"state_hash\":\"([0-9a-f]+)\"" _ "${run_out}")
set(finalHash "${CMAKE_MATCH_1}")
# Frames 1 and 2, then the scene's objects (the arena's root among them, its flags and the
# bits of its transform), then frame 3 with the final hash.
if(NOT trace MATCHES "^1 [0-9a-f]+\n2 [0-9a-f]+\n[^\n]+ 11 [0-9a-f]+\\(")
    string(APPEND failures "hash trace: frames 1 and 2 and then the dump expected, got:\n${trace}\n")
endif()
if(finalHash STREQUAL "" OR NOT trace MATCHES "\n3 ${finalHash}\n$")
    string(APPEND failures "hash trace: its last line is not frame 3 with ${finalHash}\n")
endif()
run("state dump without a trace" RC 2 ARGS ${quick} --state-dump 2
    ERR "--state-dump: writes into the trace; give --hash-trace FILE too")
run("state dump at frame 0" RC 2 ARGS ${quick} --hash-trace ${WORK}/trace.txt --state-dump 0
    ERR "--state-dump: expected a frame number from 1 to 9223372036854775807, got '0'")
run("hash trace into a folder" RC 1 ARGS ${quick} --hash-trace ${WORK}/data
    ERR "hash trace [^ ]+/data cannot be written")

# --- no display: stop instead of running invisibly ---------------------------------------------
run("no display and no --headless" RC 1
    WRAP ${CMAKE_COMMAND} -E env --unset=SDL_VIDEODRIVER --unset=DISPLAY --unset=WAYLAND_DISPLAY
    ARGS --frames 2 --data-dir ${WORK}/data
    ERR "no display found; run with --headless, or set SDL_VIDEODRIVER")
run("no display, but a driver named by the user" RC 0
    WRAP ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen
    ARGS --frames 2 --stats --data-dir ${WORK}/data OUT "\"frames\":2,"
    NOT_ERR "no display found")

if(failures)
    message(FATAL_ERROR "command-line cases failed:\n${failures}")
endif()

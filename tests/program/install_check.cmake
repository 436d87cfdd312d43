# Installs the build into a scratch prefix (with a space in its name, as a user's folder may
# have), then runs the installed program headless from an unrelated folder. Run by CTest with
# -DBUILD (the build folder) and -DWORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
set(prefix "${WORK}/my prefix")
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/data)
set(failures "")

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(exe "${prefix}/bin/wrigglemoor")
if(NOT EXISTS "${exe}")
    string(APPEND failures "no program at ${exe}\n")
endif()

set(entry "${prefix}/share/applications/wrigglemoor.desktop")
if(NOT EXISTS "${entry}")
    string(APPEND failures "no launcher entry at ${entry}\n")
else()
    file(STRINGS "${entry}" lines)
    foreach(want "[Desktop Entry]" "Type=Application" "Name=Wrigglemoor" "Icon=wrigglemoor"
            "Categories=Game;ArcadeGame;" "Exec=\"${exe}\"")
        list(FIND lines "${want}" at)
        if(at EQUAL -1)
            string(APPEND failures "the launcher entry lacks the line ${want}\n")
        endif()
    endforeach()
endif()

# Each icon is a PNG of its own size: the width and height are the IHDR's first two words.
foreach(size 256 128 64 48)
    set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/wrigglemoor.png")
    if(NOT EXISTS "${icon}")
        string(APPEND failures "no ${size} px icon at ${icon}\n")
        continue()
    endif()
    file(READ "${icon}" head LIMIT 24 HEX)
    math(EXPR hex "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(SUBSTRING "${hex}" 2 -1 hex)
    string(LENGTH "${hex}" n)
    while(n LESS 8)
        set(hex "0${hex}")
        math(EXPR n "${n} + 1")
    endwhile()
    string(TOLOWER "${hex}" hex)
    if(NOT head STREQUAL "89504e470d0a1a0a0000000d49484452${hex}${hex}")
        string(APPEND failures "${icon} is not a ${size}x${size} PNG: ${head}\n")
    endif()
endforeach()

# The installed program, started from a folder that has nothing of the build in it.
execute_process(COMMAND "${exe}" --headless --seed 7 --autoplay --frames 120 --stats
        --data-dir ${WORK}/data --screenshot ${WORK}/elsewhere/shot.png
    WORKING_DIRECTORY ${WORK}/elsewhere
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
    string(APPEND failures "the installed program exited ${rc}:\n${err}\n")
endif()
if(NOT out MATCHES "\"frames\":120," OR NOT out MATCHES "\"player_alive\":true")
    string(APPEND failures "the installed program's statistics: ${out}\n")
endif()
if(err MATCHES "no font found")
    string(APPEND failures "the installed program found no font:\n${err}\n")
endif()
if(NOT EXISTS ${WORK}/elsewhere/shot.png)
    string(APPEND failures "the installed program wrote no screenshot\n")
endif()

if(failures)
    message(FATAL_ERROR "install check failed:\n${failures}")
endif()
file(REMOVE_RECURSE ${WORK})

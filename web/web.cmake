# The game program as a page: wrigglemoor.html, .js, .wasm and .data (the fonts) in the build
# folder. Included by CMakeLists.txt for an Emscripten build only.

set_target_properties(wrigglemoor PROPERTIES SUFFIX ".html")

# Exceptions stay on: the saved files are read with parsers that throw on a damaged file, and
# the game turns that into a message instead of an abort.
set(WM_WEB_EXCEPTIONS -fexceptions)
target_compile_options(wm_platform PUBLIC ${WM_WEB_EXCEPTIONS})
# Emscripten's libc++ 13 has the coroutines only as <experimental/coroutine>, which its clang
# 14 calls deprecated; the routines use them knowingly.
target_compile_options(wm_platform PUBLIC -Wno-deprecated-experimental-coroutine)

# Only the game's own fonts go with the page; the desktop's fallback font stays out (it is
# most of the download). They are found where the desktop finds them.
set(WM_WEB_FONT_DIR /usr/share/fonts/truetype/comfortaa)
set(WM_WEB_FILES "")
foreach(font Comfortaa-Regular.ttf Comfortaa-Bold.ttf)
    # One option with its value: CMake would fold repeated "--preload-file" words into one.
    list(APPEND WM_WEB_FILES
        "SHELL:--preload-file ${WM_WEB_FONT_DIR}/${font}@${WM_WEB_FONT_DIR}/${font}")
endforeach()

# SDL's browser audio calls these JavaScript helpers from its own JavaScript, and nothing in C
# names them. Given through a response file: the Makefile generator would double the "$".
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")

# The page is the game's own: a canvas over the whole window, a loading bar, a full-screen
# button, and a message where the browser lacks WebAssembly or WebGL.
set(WM_WEB_SHELL ${CMAKE_SOURCE_DIR}/web/shell.html)
set_property(TARGET wrigglemoor APPEND PROPERTY LINK_DEPENDS ${WM_WEB_SHELL})

target_link_options(wrigglemoor PRIVATE
    "SHELL:--shell-file ${WM_WEB_SHELL}"
    ${WM_WEB_EXCEPTIONS}
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sMAX_WEBGL_VERSION=2
    -sFORCE_FILESYSTEM=1
    # Debian's emscripten comes without its HTML minifier.
    -sMINIFY_HTML=0
    @${CMAKE_BINARY_DIR}/web-link.rsp
    # The data folder lives in the browser's storage.
    -lidbfs.js
    ${WM_WEB_FILES})

# The same program linked for node, for headless runs only: it reads and writes the machine's
# own files (the data folder, --record, --replay), so that a seeded match can be checked
# against the desktop build's (scripts/check-web-determinism). No page, no browser storage.
get_target_property(WM_PROGRAM_SOURCES wrigglemoor SOURCES)
add_executable(wrigglemoor_node ${WM_PROGRAM_SOURCES})
target_link_libraries(wrigglemoor_node PRIVATE wm_game CLI11::CLI11)
set_target_properties(wrigglemoor_node PROPERTIES SUFFIX ".js")
target_link_options(wrigglemoor_node PRIVATE
    ${WM_WEB_EXCEPTIONS}
    -sENVIRONMENT=node
    -sNODERAWFS=1
    # Compiled as it loads: node's own fetch cannot read a file path, which the streaming
    # compile of this emscripten would try.
    -sWASM_ASYNC_COMPILATION=0
    # The exit code of main is the process's.
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    @${CMAKE_BINARY_DIR}/web-link.rsp)

# scripts/check-outside-reads on a tiny source tree: the tree as it should be passes, and each
# row below plants one line into a copy of it, which must fail with exactly one line naming
# the file, the line and the reason. Run by CTest with -DSCRIPT (the checker) and -DWORK (a
# scratch folder).
file(REMOVE_RECURSE ${WORK})

# The engine, the services and main.cpp may reach the outside; the game's folders use the
# engine's clock and input (calls named like the outside ones are no outside reads).
set(good ${WORK}/good/src)
file(WRITE ${good}/platform/app/app.cpp "#include <SDL.h>\n#include <chrono>\n"
    "auto t = std::chrono::steady_clock::now();\nint x = SDL_GetTicks();\n")
file(WRITE ${good}/services/net.cpp "#include <chrono>\nauto t = std::chrono::seconds(3);\n")
file(WRITE ${good}/main.cpp "#include <SDL.h>\nint main() { return SDL_Init(0); }\n")
file(WRITE ${good}/arena/step.cpp "#include \"platform/time/time.hpp\"\n"
    "float dt = scene().time().DeltaTime();\nint r = rng.Range(0, 4);\n"
    "float t = app_.time();\nint n = MySDL_Count();\n// SDL_GetMouseState() is the engine's\n")
set(summary "check-outside-reads: FAILED, 1 problem(s)")

function(run_check tree)
    execute_process(COMMAND bash ${SCRIPT} ${tree} OUTPUT_VARIABLE out ERROR_VARIABLE err
        RESULT_VARIABLE rc TIMEOUT 60)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
run_check(${good})
if(NOT rc EQUAL 0 OR NOT out STREQUAL "check-outside-reads: the game reads the outside only through the engine\n")
    string(APPEND failures "the good tree: exit ${rc}\n${out}\n")
endif()

# plant(<name> <file under src> <line to append> <expected complaint after "FILE:LINE: ">)
function(plant name where line expected)
    set(tree ${WORK}/${name}/src)
    file(COPY ${good}/ DESTINATION ${tree})
    file(APPEND ${tree}/${where} "${line}\n")
    file(STRINGS ${tree}/${where} lines)
    list(LENGTH lines at)
    run_check(${tree})
    set(want "${tree}/${where}:${at}: ${expected}\n${summary}\n")
    if(NOT rc EQUAL 1 OR NOT out STREQUAL want)
        string(APPEND failures "${name}: exit ${rc}, expected 1\n  got:      ${out}"
            "  expected: ${want}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

set(sdl "calls SDL: input, windows and clocks come from the engine")
set(clock "reads the system clock: frame times come from the engine's Time")
set(date "reads the system clock: the date comes from the engine's Time")
plant(mouse arena/step.cpp "SDL_GetMouseState(&x, &y);" "${sdl}")
plant(ticks worm/worm.cpp "uint32_t now = SDL_GetTicks ();" "${sdl}")
plant(window program/bot.cpp "auto* w = SDL_GetKeyboardFocus();" "${sdl}")
plant(include-sdl content/ui.cpp "#include <SDL_mouse.h>"
    "includes SDL: input, windows and clocks come from the engine")
plant(include-chrono meta/shop.cpp "#  include <chrono>"
    "includes <chrono>: frame times come from the engine's Time")
plant(chrono food/food.cpp "auto start = std::chrono::steady_clock::now();"
    "reads std::chrono: frame times come from the engine's Time")
plant(std-time meta/days.cpp "std::time_t now = std::time(nullptr);" "${date}")
plant(c-time meta/days.cpp "long now = time(NULL);" "${date}")
plant(gettimeofday ai/think.cpp "gettimeofday(&tv, nullptr);" "${clock}")
plant(clock-gettime ai/think.cpp "clock_gettime(CLOCK_MONOTONIC, &ts);" "${clock}")
plant(random-device arena/spawn.cpp "std::random_device seeds;"
    "draws from the system's randomness: draws come from the engine's seeded Random")
plant(rand arena/spawn.cpp "int r = rand() % 6;"
    "draws from the system's randomness: draws come from the engine's seeded Random")

if(failures)
    message(FATAL_ERROR "check-outside-reads cases failed:\n${failures}")
endif()

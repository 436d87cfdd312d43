# scripts/check-layers on a tiny source tree: the tree as it should be passes, and each row
# below plants one include into a copy of it, which must fail with exactly one line naming
# the file, the line, the header and the reason. Run by CTest with -DSCRIPT (the checker)
# and -DWORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})

# One file per folder of the stack, each including what it may; no empty lines, so a line
# appended to a file has the number of its lines.
set(good ${WORK}/good/src)
file(WRITE ${good}/platform/core/assert.hpp "#pragma once\n")
file(WRITE ${good}/platform/core/log.hpp "#pragma once\n#include <string>\n"
    "#include \"platform/core/assert.hpp\"\n")
file(WRITE ${good}/food/food.hpp "#pragma once\n#include \"platform/core/log.hpp\"\n")
file(WRITE ${good}/worm/worm_parts.hpp "#pragma once\n")
file(WRITE ${good}/worm/worm.hpp "#pragma once\n#include \"food/food.hpp\"\n"
    "#include \"worm_parts.hpp\"\n")
file(WRITE ${good}/ai/steer.hpp "#pragma once\n#include \"worm/worm.hpp\"\n")
file(WRITE ${good}/arena/arena.hpp "#pragma once\n#include \"ai/steer.hpp\"\n"
    "#include \"food/food.hpp\"\n")
file(WRITE ${good}/services/ads.hpp "#pragma once\n#include \"platform/core/log.hpp\"\n")
file(WRITE ${good}/meta/shop.hpp "#pragma once\n#include \"arena/arena.hpp\"\n"
    "#include \"services/ads.hpp\"\n")
file(WRITE ${good}/content/scene.hpp "#pragma once\n#include \"meta/shop.hpp\"\n#include \"services/ads.hpp\"\n")
file(WRITE ${good}/program/game.hpp "#pragma once\n#include \"content/scene.hpp\"\n")
# The desktop program may include anything; a quoted header that is no file of src/ is
# not the rule's business.
file(WRITE ${good}/main.cpp "#include \"program/game.hpp\"\n#include \"platform/core/log.hpp\"\n"
    "#include \"SDL.h\"\n")

set(failures "")

function(check_layers tree)
    execute_process(COMMAND bash ${SCRIPT} ${tree} OUTPUT_VARIABLE out ERROR_VARIABLE err
        RESULT_VARIABLE rc TIMEOUT 60)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}${err}" PARENT_SCOPE)
endfunction()

check_layers(${good})
if(NOT rc EQUAL 0 OR NOT out STREQUAL "check-layers: every include keeps to the layers\n")
    string(APPEND failures "the good tree: exit ${rc}\n${out}\n")
endif()

set(summary "check-layers: FAILED, 1 problem(s); the rule is the table in scripts/check-layers")
# plant(<name> <file under src> <line to append> <expected complaint after "FILE:LINE: ">)
function(plant name where include expected)
    set(tree ${WORK}/${name}/src)
    file(COPY ${good}/ DESTINATION ${tree})
    file(APPEND ${tree}/${where} "${include}\n")
    file(STRINGS ${tree}/${where} lines)
    list(LENGTH lines line)
    check_layers(${tree})
    set(want "${tree}/${where}:${line}: ${expected}\n${summary}\n")
    if(NOT rc EQUAL 1 OR NOT out STREQUAL want)
        string(APPEND failures "${name}: exit ${rc}, expected 1\n  got:      ${out}"
            "  expected: ${want}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()

plant(engine-includes-game platform/core/log.hpp "#include \"worm/worm.hpp\""
    "includes \"worm/worm.hpp\" (worm): the engine includes nothing of the game; platform may include only platform")
plant(worm-includes-arena worm/worm.hpp "#include \"arena/arena.hpp\""
    "includes \"arena/arena.hpp\" (arena): arena sits above worm; worm may include only worm, platform, food")
plant(food-includes-worm food/food.hpp "#include \"worm/worm_parts.hpp\""
    "includes \"worm/worm_parts.hpp\" (worm): worm sits above food; food may include only food, platform")
plant(arena-includes-meta arena/arena.hpp "#include \"meta/shop.hpp\""
    "includes \"meta/shop.hpp\" (meta): meta sits above arena; arena may include only arena, platform, food, worm, ai")
plant(ai-includes-services ai/steer.hpp "#include \"services/ads.hpp\""
    "includes \"services/ads.hpp\" (services): ai and services sit side by side; ai may include only ai, platform, food, worm")
plant(services-includes-food services/ads.hpp "#include \"food/food.hpp\""
    "includes \"food/food.hpp\" (food): services and food sit side by side; services may include only services, platform")
plant(services-includes-meta services/ads.hpp "#include \"meta/shop.hpp\""
    "includes \"meta/shop.hpp\" (meta): meta sits above services; services may include only services, platform")
plant(content-includes-program content/scene.hpp "#include \"program/game.hpp\""
    "includes \"program/game.hpp\" (program): program sits above content; content may include only content, platform, food, worm, ai, arena, meta, services")
# The header is found where the compiler finds it: a path up and out of the folder, and an
# angled include with spaces after the hash, are the same includes.
plant(worm-reaches-up-a-relative-path worm/worm_parts.hpp "#include \"../arena/arena.hpp\""
    "includes \"../arena/arena.hpp\" (arena): arena sits above worm; worm may include only worm, platform, food")
plant(angled-include worm/worm_parts.hpp "#  include <ai/steer.hpp>"
    "includes <ai/steer.hpp> (ai): ai sits above worm; worm may include only worm, platform, food")

# A folder the table does not name is refused until it gets its row, and so is a source
# beside main.cpp, the one file outside the folders.
# unplaced(<name> <new file under src> <expected complaint after "SRC/">)
function(unplaced name where expected)
    set(tree ${WORK}/${name}/src)
    file(COPY ${good}/ DESTINATION ${tree})
    file(WRITE ${tree}/${where} "#pragma once\n")
    check_layers(${tree})
    set(want "${tree}/${expected}\n${summary}\n")
    if(NOT rc EQUAL 1 OR NOT out STREQUAL want)
        string(APPEND failures "${name}: exit ${rc}, expected 1\n  got:      ${out}"
            "  expected: ${want}")
        set(failures "${failures}" PARENT_SCOPE)
    endif()
endfunction()
unplaced(new-folder net/http.hpp
    "net: a folder the layer table in scripts/check-layers does not name; add its row")
unplaced(beside-main tools.cpp
    "tools.cpp: not in a folder of the layer table in scripts/check-layers")

if(failures)
    message(FATAL_ERROR "check-layers cases failed:\n${failures}")
endif()

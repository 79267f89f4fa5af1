# Fails if a file below SOURCES includes what its layer may not: cmake -DSOURCES=src -P tests/layering.cmake

function(forbid folder pattern)
    file(GLOB_RECURSE files ${SOURCES}/${folder}/*.h ${SOURCES}/${folder}/*.cpp)
    if(NOT files)
        message(SEND_ERROR "there are no sources in ${SOURCES}/${folder}")
    endif()
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^#include [<\"](${pattern})")
        foreach(line ${lines})
            message(SEND_ERROR "${file}: ${line}")
        endforeach()
    endforeach()
endfunction()

set(libraries "SDL|GL|EGL/|AL/|X11/|bt[A-Z]|Bullet|LinearMath/|Detour|Recast|curl/|sqlite")
# The engine's own headers that bring one of those along.
set(wrappers "engine/(render/gpu/|physics/(body|bullet_math)\\.h|nav/mesh\\.h)")

forbid(. "\\.\\./")
forbid(platform "engine/|game/|app/")
forbid(engine "game/|app/")
forbid(game "app/|${libraries}|${wrappers}")
forbid(game/state "game/(menu_|loadout/|missions/|combat/|tutorial/|prototype/)")

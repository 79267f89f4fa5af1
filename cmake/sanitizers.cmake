# The presets "sanitize" and "threads" are built on every ./test, so they are tuned for a short build.
set(HOLDOVER_SANITIZERS "" CACHE STRING "The value of -fsanitize=, or empty for a plain build")

if(HOLDOVER_SANITIZERS)
    add_compile_options(-Og -g1 -fsanitize=${HOLDOVER_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${HOLDOVER_SANITIZERS})
    add_library(sanitizer_defaults OBJECT tests/sanitizer_defaults.cpp)
    link_libraries(sanitizer_defaults)
endif()

# At -Og three quarters of the compiler's time goes into these headers. The release build does without, and so still
# catches a missing #include.
function(precompile_common_headers)
    set(standard <algorithm> <array> <chrono> <filesystem> <functional> <map> <memory> <optional> <string>
                 <unordered_map> <vector> <fmt/format.h>)
    set(scene ${standard} ${PROJECT_SOURCE_DIR}/src/engine/scene/component.h)
    set(testing <gmock/gmock.h>)
    target_precompile_headers(platform PRIVATE ${standard})
    target_precompile_headers(platform_tests PRIVATE ${standard} ${testing})
    foreach(target engine game driver fuzz)
        target_precompile_headers(${target} PRIVATE ${scene})
    endforeach()
    foreach(target engine_tests game_tests stress_tests)
        target_precompile_headers(${target} PRIVATE ${scene} ${testing})
    endforeach()
endfunction()

# Has the readers of outside data tell the fuzzer which branches they take.
function(trace_the_readers)
    set(readers platform/remote_flags.cpp platform/wall_clock.cpp engine/core/text.cpp game/state/level_data.cpp
                game/state/save_data.cpp game/state/lives.cpp game/services/documents.cpp
                game/services/date_controller.cpp)
    list(TRANSFORM readers PREPEND src/)
    set_source_files_properties(${readers} DIRECTORY src PROPERTIES COMPILE_OPTIONS -fsanitize-coverage=trace-pc)
    target_link_libraries(platform PUBLIC coverage)
endfunction()

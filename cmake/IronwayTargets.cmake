# Common compile settings and the helpers that make executables and tests.
add_library(ironway_options INTERFACE)
target_compile_options(ironway_options INTERFACE -Wall -Wextra -Wno-unused-parameter
    -Wno-missing-field-initializers)
if(IRONWAY_WERROR)
    target_compile_options(ironway_options INTERFACE -Werror)
endif()
if(IRONWAY_SANITIZE)
    target_compile_options(ironway_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(ironway_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(ironway_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(ironway_options INTERFACE
    IRONWAY_SOURCE_DIR="${CMAKE_SOURCE_DIR}" GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

# The engine, kits and game are object libraries: every object file lands in each executable,
# so the component registrations that sit next to each class are never dropped by the linker.
# A layer starts from an empty generated unit so that a layer with no sources yet still builds.
file(WRITE ${CMAKE_BINARY_DIR}/ironway_empty.cpp "// generated: intentionally empty\n")
function(ironway_layer NAME)
    add_library(${NAME} OBJECT ${CMAKE_BINARY_DIR}/ironway_empty.cpp)
    target_link_libraries(${NAME} PUBLIC ironway_options)
    if(IRONWAY_SHARED_LAYERS)
        set_target_properties(${NAME} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    # The heavy library headers nearly every source reads, parsed once per layer.
    target_precompile_headers(${NAME} PRIVATE
        <nlohmann/json.hpp> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
        <string> <vector> <memory> <functional> <algorithm> <unordered_map> <map>)
endfunction()

# With IRONWAY_SHARED_LAYERS the headless layers are also one shared library: the dozens of
# test executables then link against it instead of each copying the whole game, which saves
# most of a test build's link time and disk. Release builds keep every executable static, so
# the benchmarks measure the code as the game ships it.
if(IRONWAY_SHARED_LAYERS)
    add_library(ironway_headless SHARED ${CMAKE_BINARY_DIR}/ironway_empty.cpp)
    target_link_libraries(ironway_headless PUBLIC
        ironway_runner ironway_game ironway_kits ironway_engine ironway_harness ironway_options)
endif()

# Links the headless layers (engine and its harness, kits, game, runner) into an executable.
function(ironway_link_headless TARGET)
    if(IRONWAY_SHARED_LAYERS)
        target_link_libraries(${TARGET} PRIVATE ironway_headless)
    else()
        target_link_libraries(${TARGET} PRIVATE
            ironway_runner ironway_game ironway_kits ironway_engine ironway_harness ironway_options)
    endif()
endfunction()

# ironway_test(NAME SOURCES...) makes one GoogleTest executable over the headless layers.
function(ironway_test NAME)
    cmake_parse_arguments(ARG "" "LABEL" "" ${ARGN})
    add_executable(${NAME} ${ARG_UNPARSED_ARGUMENTS})
    ironway_link_headless(${NAME})
    target_link_libraries(${NAME} PRIVATE ironway_testing GTest::gtest_main GTest::gmock)
    # Looked at once the folder has added the test's other libraries.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL ironway_test_reuse_headers ${NAME})")
    set(properties ENVIRONMENT "IRONWAY_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    if(ARG_LABEL)
        list(APPEND properties LABELS ${ARG_LABEL})
    endif()
    gtest_discover_tests(${NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()
include(GoogleTest)

# The test library's precompiled GoogleTest, JSON and container headers, parsed once for every
# test executable instead of once per test source. Not for a test of the client: its SDL
# libraries define _REENTRANT, and a precompiled header is only used where the same macros are.
function(ironway_test_reuse_headers NAME)
    get_target_property(libraries ${NAME} LINK_LIBRARIES)
    foreach(client ironway_client ironway_render ironway_audio_sdl)
        if(client IN_LIST libraries)
            return()
        endif()
    endforeach()
    target_precompile_headers(${NAME} REUSE_FROM ironway_testing)
endfunction()

# ironway_bench(NAME SOURCES...) makes one Google Benchmark executable over the headless layers.
function(ironway_bench NAME)
    add_executable(${NAME} ${ARGN})
    ironway_link_headless(${NAME})
    target_link_libraries(${NAME} PRIVATE benchmark::benchmark)
endfunction()

# Every dependency is a system package; nothing is downloaded at build time.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# Models made by artists: glTF 2.0 files.
find_package(TinyGLTF REQUIRED)
# Their textures (PNG, JPEG) are decoded by the library's image loader, which is stb's; the
# engine reads image headers and writes PNGs with stb itself.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# Ogg Vorbis and FLAC sound files.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
add_library(ironway_recast INTERFACE)
target_include_directories(ironway_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(ironway_recast INTERFACE ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})

if(IRONWAY_CLIENT)
    pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
    pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
    pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
endif()
if(IRONWAY_BENCH)
    find_package(benchmark REQUIRED)
endif()

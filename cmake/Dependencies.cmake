# The libraries the engine layer builds on, found once each on the desktop (Debian's packages)
# and handed to cmake/Platform.cmake as one interface target per need (sinkhole_dep_*), so the
# web build (cmake/WebDependencies.cmake) can give the same targets from its own prefix.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(DEP_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(DEP_STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(DEP_BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(DEP_SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Recast/Detour ship no package config.
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)

function(sinkhole_dependency name)
  add_library(sinkhole_dep_${name} INTERFACE)
  target_link_libraries(sinkhole_dep_${name} INTERFACE ${ARGN})
endfunction()

sinkhole_dependency(sqlite SQLite::SQLite3)
sinkhole_dependency(json nlohmann_json::nlohmann_json)
sinkhole_dependency(glm glm::glm)
sinkhole_dependency(sdl2 SDL2::SDL2)
sinkhole_dependency(sdl2_mixer PkgConfig::DEP_SDL2_MIXER)
sinkhole_dependency(gl PkgConfig::DEP_EPOXY)  # OpenGL 3.3 core through libepoxy
sinkhole_dependency(stb PkgConfig::DEP_STB)   # libstb.so holds the implementations
sinkhole_dependency(threads Threads::Threads)
sinkhole_dependency(zlib ZLIB::ZLIB)
sinkhole_dependency(bullet PkgConfig::DEP_BULLET)
sinkhole_dependency(recast ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
target_include_directories(sinkhole_dep_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})

# The engine layer: one static library per folder of platform/.
sinkhole_library(sinkhole_core platform/core)
sinkhole_link(sinkhole_core glm::glm)

sinkhole_library(sinkhole_store platform/store)
sinkhole_link(sinkhole_store sinkhole_core SQLite::SQLite3)

sinkhole_library(sinkhole_data platform/data)
sinkhole_link(sinkhole_data sinkhole_core nlohmann_json::nlohmann_json)

pkg_check_modules(APP_STB REQUIRED IMPORTED_TARGET stb)
sinkhole_library(sinkhole_app platform/app)
sinkhole_link(sinkhole_app sinkhole_core sinkhole_render sinkhole_ui SDL2::SDL2 nlohmann_json::nlohmann_json PkgConfig::APP_STB)

target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_core sinkhole_store sinkhole_data sinkhole_app)

# GL helpers shared by the 3D renderer and the UI renderer (shader programs).
pkg_check_modules(GL_EPOXY REQUIRED IMPORTED_TARGET epoxy)
sinkhole_library(sinkhole_gl platform/gl)
sinkhole_link(sinkhole_gl glm::glm PkgConfig::GL_EPOXY)

pkg_check_modules(UI_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(UI_STB REQUIRED IMPORTED_TARGET stb)
sinkhole_library(sinkhole_ui platform/ui)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)  # crc32 for the font cache's keys and checksums
sinkhole_link(sinkhole_ui sinkhole_core sinkhole_gl glm::glm PkgConfig::UI_EPOXY PkgConfig::UI_STB Threads::Threads ZLIB::ZLIB)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_ui)

find_package(SDL2 REQUIRED)
pkg_check_modules(RENDER_EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(RENDER_STB REQUIRED IMPORTED_TARGET stb)
sinkhole_library(sinkhole_render platform/render platform/render/gl)
sinkhole_link(sinkhole_render sinkhole_core sinkhole_ui glm::glm SDL2::SDL2 PkgConfig::RENDER_EPOXY PkgConfig::RENDER_STB)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_render)

# Recast/Detour ship no package config; their headers stay private to the navigation adapter.
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
sinkhole_library(sinkhole_navigation platform/navigation)
sinkhole_link(sinkhole_navigation sinkhole_core ${DETOUR_CROWD_LIBRARY} ${DETOUR_LIBRARY} ${RECAST_LIBRARY})
target_include_directories(sinkhole_navigation SYSTEM PRIVATE ${RECAST_INCLUDE_DIR})
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_navigation)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
sinkhole_library(sinkhole_physics platform/physics)
sinkhole_link(sinkhole_physics sinkhole_core PkgConfig::BULLET)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_physics)

find_package(SDL2 REQUIRED)
sinkhole_library(sinkhole_haptics platform/haptics)
sinkhole_link(sinkhole_haptics sinkhole_core SDL2::SDL2)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_haptics)

# Sound effects: synthesised at start, played through SDL_mixer in a window, silent otherwise.
pkg_check_modules(AUDIO_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
sinkhole_library(sinkhole_audio platform/audio)
sinkhole_link(sinkhole_audio sinkhole_core SDL2::SDL2 PkgConfig::AUDIO_MIXER)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_audio)

# The publisher SDK's adapter: reports itself initialised; no network, no tracking.
sinkhole_library(sinkhole_publisher platform/publisher)
sinkhole_link(sinkhole_publisher sinkhole_core)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_publisher)

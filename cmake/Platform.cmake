# The engine layer: one static library per folder of platform/. The sinkhole_dep_* targets come
# from cmake/Dependencies.cmake (desktop) or cmake/WebDependencies.cmake (the browser).
sinkhole_library(sinkhole_core platform/core)
sinkhole_link(sinkhole_core sinkhole_dep_glm)

sinkhole_library(sinkhole_store platform/store)
sinkhole_link(sinkhole_store sinkhole_core sinkhole_dep_sqlite)

sinkhole_library(sinkhole_data platform/data)
sinkhole_link(sinkhole_data sinkhole_core sinkhole_dep_json)

sinkhole_library(sinkhole_app platform/app)
sinkhole_link(sinkhole_app sinkhole_core sinkhole_render sinkhole_ui sinkhole_dep_sdl2 sinkhole_dep_json
              sinkhole_dep_stb)

target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_core sinkhole_store sinkhole_data sinkhole_app)

# GL helpers shared by the 3D renderer and the UI renderer (shader programs, the GL header).
sinkhole_library(sinkhole_gl platform/gl)
sinkhole_link(sinkhole_gl sinkhole_dep_glm sinkhole_dep_gl)

# zlib: crc32 for the font cache's keys and checksums.
sinkhole_library(sinkhole_ui platform/ui)
sinkhole_link(sinkhole_ui sinkhole_core sinkhole_gl sinkhole_dep_glm sinkhole_dep_gl sinkhole_dep_stb
              sinkhole_dep_threads sinkhole_dep_zlib)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_ui)

sinkhole_library(sinkhole_render platform/render platform/render/gl)
sinkhole_link(sinkhole_render sinkhole_core sinkhole_ui sinkhole_gl sinkhole_dep_glm sinkhole_dep_sdl2
              sinkhole_dep_gl sinkhole_dep_stb)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_render)

# Recast/Detour's headers stay private to the navigation adapter.
sinkhole_library(sinkhole_navigation platform/navigation)
sinkhole_link(sinkhole_navigation sinkhole_core)
target_link_libraries(sinkhole_navigation PRIVATE sinkhole_dep_recast)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_navigation)

sinkhole_library(sinkhole_physics platform/physics)
sinkhole_link(sinkhole_physics sinkhole_core sinkhole_dep_bullet)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_physics)

sinkhole_library(sinkhole_haptics platform/haptics)
sinkhole_link(sinkhole_haptics sinkhole_core sinkhole_dep_sdl2)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_haptics)

# Sound effects: synthesised at start, played through SDL_mixer in a window, silent otherwise.
sinkhole_library(sinkhole_audio platform/audio)
sinkhole_link(sinkhole_audio sinkhole_core sinkhole_dep_sdl2 sinkhole_dep_sdl2_mixer)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_audio)

# The publisher SDK's adapter: reports itself initialised; no network, no tracking.
sinkhole_library(sinkhole_publisher platform/publisher)
sinkhole_link(sinkhole_publisher sinkhole_core)
target_link_libraries(sinkhole_platform_all INTERFACE sinkhole_publisher)

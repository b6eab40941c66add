# The game's own components, one library per subsystem folder that has sources.
sinkhole_library(sinkhole_game_state game/state)
sinkhole_link(sinkhole_game_state sinkhole_core sinkhole_store sinkhole_data sinkhole_ui)

sinkhole_library(sinkhole_game_scenes game/scenes)
sinkhole_link(sinkhole_game_scenes sinkhole_game_state sinkhole_render sinkhole_ui sinkhole_data sinkhole_game_presentation sinkhole_game_player sinkhole_game_upgrades)
target_compile_definitions(sinkhole_game_scenes PRIVATE SINKHOLE_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")

target_link_libraries(sinkhole_all INTERFACE sinkhole_game_state sinkhole_game_scenes)

# Carrying: items, drop patterns, the carried stack (the magnet's source sits in game/player).
sinkhole_library(sinkhole_game_carrying game/carrying)
sinkhole_link(sinkhole_game_carrying sinkhole_game_state sinkhole_game_scenes sinkhole_game_presentation
              sinkhole_game_player sinkhole_game_upgrades sinkhole_physics sinkhole_render sinkhole_data)
target_link_libraries(sinkhole_all INTERFACE sinkhole_game_carrying)

# Presentation: panel and hint animations, the scale punch, the ad countdown, screenshots.
sinkhole_library(sinkhole_game_presentation game/presentation)
sinkhole_link(sinkhole_game_presentation sinkhole_ui sinkhole_core)
target_link_libraries(sinkhole_all INTERFACE sinkhole_game_presentation)

# Hole mode: the point popups and their templates (the hole's own pieces join this folder).
sinkhole_library(sinkhole_game_hole game/hole)
sinkhole_link(sinkhole_game_hole sinkhole_core sinkhole_render)
target_link_libraries(sinkhole_all INTERFACE sinkhole_game_hole)

# VibratoManager pulses through the haptics adapter.
sinkhole_link(sinkhole_game_presentation sinkhole_haptics)

# Upgrade tables: the level model and the two settings assets.
sinkhole_library(sinkhole_game_upgrades game/upgrades)
sinkhole_link(sinkhole_game_upgrades sinkhole_game_state sinkhole_data)
target_link_libraries(sinkhole_all INTERFACE sinkhole_game_upgrades)

# The player character: controller, animator, builder (and the carrying engineer's magnet).
sinkhole_library(sinkhole_game_player game/player)
sinkhole_link(sinkhole_game_player sinkhole_game_state sinkhole_game_upgrades sinkhole_game_scenes sinkhole_game_carrying
              sinkhole_game_hole sinkhole_navigation sinkhole_physics sinkhole_render sinkhole_ui sinkhole_data)
target_link_libraries(sinkhole_all INTERFACE sinkhole_game_player)

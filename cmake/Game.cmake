# The game's own components, one library per subsystem folder, each folder a sibling under game/.
#
# The rule of the layer, checked by the structure test (tests/structure):
#   - platform/ never includes game/;
#   - no subsystem depends on game/scenes: scenes assemble the subsystems, never the reverse;
#   - a file includes only its own library and the libraries its library links below, and the
#     links form no circle. Lower layers reach higher ones only through events and callbacks
#     that the higher layer (or the scene builder) fills in;
#   - every game library is its own folder directly under game/, listed below the libraries it
#     links, and no two game folders include each other.
#
# Layers, lowest first, in the order of this file (a library links only libraries above it):
#   state            shared state: the game manager, the UI hub, settings, levels, counters
#   models           low-poly models as part lists, the scenery
#   upgrades         the upgrade tables and their level model
#   presentation     panel and hint animations, the scale punch, the ad countdown, sounds, haptics
#   popups           the point popups (money and upgrade texts), used on both platforms
#   spawning         object pools, spawners, the follow stack
#   carrying         items, drop patterns, the stack, the magnet
#   player           the character
#   construction     building sites, buildings, sale areas, money production, the arrow,
#                    camera fields of view
#   hole             the hole mode and the platform switch
#   upgrade_panels   the upgrade panels, their buttons, the upgrade area
#   scenes           builds the scenes from data/
#   autoplay         the bot that plays through the pointer (beside scenes: it reads the game,
#                    the executable sets it)

sinkhole_library(sinkhole_game_state game/state)
sinkhole_link(sinkhole_game_state sinkhole_core sinkhole_store sinkhole_data sinkhole_ui sinkhole_publisher
              sinkhole_audio sinkhole_haptics)

# Low-poly models as lists of coloured primitive parts.
sinkhole_library(sinkhole_game_models game/models)
sinkhole_link(sinkhole_game_models sinkhole_core sinkhole_render sinkhole_data)

# Upgrade tables: the level model and the two settings assets.
sinkhole_library(sinkhole_game_upgrades game/upgrades)
sinkhole_link(sinkhole_game_upgrades sinkhole_game_state sinkhole_data)

# Presentation: panel and hint animations, the scale punch, the ad countdown, screenshots, haptics.
sinkhole_library(sinkhole_game_presentation game/presentation)
sinkhole_link(sinkhole_game_presentation sinkhole_core sinkhole_ui sinkhole_haptics sinkhole_audio sinkhole_data)

# The point popups (money and upgrade texts), used on both platforms.
sinkhole_library(sinkhole_game_popups game/popups)
sinkhole_link(sinkhole_game_popups sinkhole_core sinkhole_render)

# Pooling and spawning: typed object pools, timed spawners, a generic follow stack.
sinkhole_library(sinkhole_game_spawning game/spawning)
sinkhole_link(sinkhole_game_spawning sinkhole_core sinkhole_physics sinkhole_game_presentation)

# Carrying: items, drop patterns, the carried stack and the magnet that feeds it.
sinkhole_library(sinkhole_game_carrying game/carrying)
sinkhole_link(sinkhole_game_carrying sinkhole_game_state sinkhole_game_upgrades sinkhole_game_presentation
              sinkhole_game_models sinkhole_physics sinkhole_navigation sinkhole_render sinkhole_data)

# The player character: controller, animator, builder.
sinkhole_library(sinkhole_game_player game/player)
sinkhole_link(sinkhole_game_player sinkhole_game_state sinkhole_game_upgrades sinkhole_game_carrying
              sinkhole_game_popups sinkhole_game_models sinkhole_navigation sinkhole_physics
              sinkhole_render sinkhole_ui sinkhole_data)

# Construction and economy: building sites, the raise, sale areas, money production and pickup,
# the target arrow and the play cameras' fields of view.
sinkhole_library(sinkhole_game_construction game/construction)
sinkhole_link(sinkhole_game_construction sinkhole_game_state sinkhole_game_models sinkhole_game_upgrades
              sinkhole_game_presentation sinkhole_game_popups sinkhole_game_carrying sinkhole_game_player
              sinkhole_physics sinkhole_render sinkhole_navigation sinkhole_haptics sinkhole_data)

# The hole mode: steering, the opening in the ground, swallowing, unlocks, the timer and the
# switch between the platforms.
sinkhole_library(sinkhole_game_hole game/hole)
sinkhole_link(sinkhole_game_hole sinkhole_game_state sinkhole_game_upgrades sinkhole_game_presentation
              sinkhole_game_popups sinkhole_game_models sinkhole_game_carrying sinkhole_game_player
              sinkhole_game_construction sinkhole_physics sinkhole_render sinkhole_ui sinkhole_data)

# The upgrade panels: the two managers, their six buttons and the upgrade area. They buy what the
# layers below them read (the character's tables, the magnet, the hole), so they sit above them.
sinkhole_library(sinkhole_game_upgrade_panels game/upgrade_panels)
sinkhole_link(sinkhole_game_upgrade_panels sinkhole_game_state sinkhole_game_upgrades sinkhole_game_presentation
              sinkhole_game_carrying sinkhole_game_player sinkhole_game_construction sinkhole_game_hole
              sinkhole_physics sinkhole_ui)

# The scenes: everything above, assembled from data/.
sinkhole_library(sinkhole_game_scenes game/scenes)
sinkhole_link(sinkhole_game_scenes sinkhole_game_state sinkhole_game_models sinkhole_game_upgrades
              sinkhole_game_presentation sinkhole_game_popups sinkhole_game_spawning sinkhole_game_carrying
              sinkhole_game_player sinkhole_game_construction sinkhole_game_hole sinkhole_game_upgrade_panels
              sinkhole_render sinkhole_ui sinkhole_data sinkhole_store sinkhole_navigation sinkhole_physics)
target_compile_definitions(sinkhole_game_scenes PRIVATE SINKHOLE_SOURCE_DATA_DIR="${CMAKE_SOURCE_DIR}/data")

# The autoplay player: an input source that plays the game through the pointer. It reads every
# layer's state to decide, so it sits at the top, beside the scenes (which it never includes).
sinkhole_library(sinkhole_game_autoplay game/autoplay)
sinkhole_link(sinkhole_game_autoplay sinkhole_game_state sinkhole_game_upgrades sinkhole_game_carrying
              sinkhole_game_player sinkhole_game_construction sinkhole_game_hole sinkhole_game_upgrade_panels
              sinkhole_navigation sinkhole_ui)

target_link_libraries(sinkhole_all INTERFACE
  sinkhole_game_state sinkhole_game_models sinkhole_game_upgrades sinkhole_game_presentation
  sinkhole_game_popups sinkhole_game_spawning sinkhole_game_carrying sinkhole_game_player
  sinkhole_game_construction sinkhole_game_hole sinkhole_game_upgrade_panels sinkhole_game_scenes
  sinkhole_game_autoplay)

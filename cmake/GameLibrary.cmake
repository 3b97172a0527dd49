# The game is one library: its subsystems call each other through the hub by design, so its
# folders (game/, actors/, player/, services/, utility/, ui/) show the subsystems but do not pretend
# to a layering between them. It sits on the engine and links only downward.
set(game_folders game actors player services utility ui)
set(game_sources)
foreach(folder ${game_folders})
  snowfight_folder_sources(folder_sources "${CMAKE_SOURCE_DIR}/${folder}")
  list(APPEND game_sources ${folder_sources})
endforeach()
snowfight_library(game
  SOURCES ${game_sources}
  DEPS engine_core engine_render engine_input engine_ui engine_tween engine_animation engine_audio
       engine_navigation engine_physics engine_particles engine_xr engine_sdk_controllers engine_sdk_ads
       engine_sdk_analytics engine_sdk_backend engine_sdk_headsetplatform engine_sdk_notifications
       engine_sdk_remoteconfig engine_sdk_system engine_net)

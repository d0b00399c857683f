# The layers of the build: one library per folder, and the libraries whose
# headers it may include. src/CMakeLists.txt links each library with exactly
# these, and the build fails on an include line outside them
# (cmake/check_layers.cmake; the words are in cmake/predator_layers.cmake).
# The engine (src/platform) may use no game library; no two layers may use
# each other, not even through others.

# ---- engine ------------------------------------------------------------------
predator_layer(engine_compat      platform/compat)
predator_layer(engine_base        platform/base)
predator_layer(engine_math        platform/math)
predator_layer(engine_host        platform/host        USES engine_base)
predator_layer(engine_storage     platform/storage     USES engine_base engine_host)
predator_layer(engine_services    platform/services    USES engine_base engine_host engine_storage)
predator_layer(engine_core        platform
  USES engine_base engine_compat engine_math engine_services engine_storage)
predator_layer(engine_components  platform/components  USES engine_core)
predator_layer(engine_physics     platform/physics     USES engine_core engine_base engine_math)
predator_layer(engine_navigation  platform/navigation
  USES engine_core engine_base engine_compat engine_math engine_physics)
predator_layer(engine_cameras     platform/cameras     USES engine_core engine_math engine_physics)
predator_layer(engine_motors      platform/motors
  USES engine_core engine_cameras engine_components engine_math engine_physics)
predator_layer(engine_npc         platform/npc
  USES engine_core engine_base engine_components engine_navigation engine_physics)
predator_layer(engine_minimap     platform/minimap     USES engine_core engine_cameras engine_components)
predator_layer(engine_interface   platform/interface
  USES engine_core engine_cameras engine_components engine_host engine_math engine_minimap engine_services)
predator_layer(engine_scene_view  platform/scene_view  USES engine_core engine_components engine_math engine_minimap)
predator_layer(engine_controls    platform/controls
  USES engine_core engine_base engine_components engine_interface engine_math engine_services engine_storage)
predator_layer(engine_ad_services platform/ad_services
  USES engine_core engine_base engine_compat engine_services engine_storage)
predator_layer(engine_runtime     platform/runtime
  USES engine_core engine_ad_services engine_base engine_cameras engine_components engine_controls engine_interface
       engine_minimap engine_motors engine_navigation engine_npc engine_physics engine_scene_view engine_services
       engine_storage)
predator_layer(engine_gfx         platform/gfx
  USES engine_core engine_ad_services engine_base engine_components engine_controls engine_host engine_interface
       engine_math engine_scene_view engine_services engine_storage)

# ---- game --------------------------------------------------------------------
predator_layer(game_facts      facts      USES engine_base)
predator_layer(game_audio      audio      USES engine_core engine_base engine_components)
predator_layer(game_ad_control ad_control USES engine_core engine_ad_services engine_base engine_services game_facts)
predator_layer(game_cosmetic   cosmetic
  USES engine_core engine_base engine_components engine_math engine_physics game_audio)
predator_layer(game_level      level
  USES engine_core engine_base engine_cameras engine_components engine_minimap engine_npc engine_services engine_storage
       game_ad_control game_cosmetic game_facts)
predator_layer(game_predator   predator
  USES engine_core engine_base engine_components engine_host engine_math engine_minimap engine_motors
       engine_navigation engine_npc engine_physics engine_services engine_storage game_cosmetic game_facts game_level)
predator_layer(game_scripted   scripted
  USES engine_core engine_ad_services engine_base engine_cameras engine_components engine_math engine_minimap
       engine_motors engine_physics engine_services engine_storage game_ad_control game_audio game_cosmetic game_level)
predator_layer(game_frontend   frontend
  USES engine_core engine_ad_services engine_base engine_components engine_services game_ad_control game_facts
       game_level game_scripted)
predator_layer(game_models     models     USES engine_scene_view)
# The game module (src/game_module.cpp): everything the game gives the engine.
predator_layer(game_module     .
  USES engine_core engine_runtime game_ad_control game_audio game_cosmetic game_facts game_frontend game_level
       game_models game_predator game_scripted)

# ---- the program ---------------------------------------------------------------
# app/ (predator_app, app/CMakeLists.txt): the command line, the headless and
# window runs, the scripts. It boots the game module and drives the engine; it
# reads the game itself in three places only, each a report of the running game:
# game_level for the demo's level outcome (headless.cpp), `progress show`
# (main.cpp) and the browser probe's level and stars (web_probe.cpp);
# game_predator for the soak (headless.cpp) and the probe's autoplay move.
predator_program(predator_app  app
  USES engine_core engine_ad_services engine_base engine_compat engine_components engine_controls engine_gfx
       engine_host engine_interface engine_runtime engine_services engine_storage game_module game_level game_predator)

# ---- outside headers only some layers see --------------------------------------
predator_outside(Bullet     "^(bt[A-Z]|Bullet|LinearMath/)"  engine_physics)
predator_outside(SDL        "^SDL"                            engine_gfx)
predator_outside(OpenGL     "^(GL|GLES[0-9]*|KHR|EGL)/"       engine_gfx)
predator_outside(ImGui      "^imgui"                          engine_gfx)
predator_outside(stb        "^stb"                            engine_gfx)
predator_outside(SQLite     "^sqlite3"                        engine_storage)
predator_outside(Emscripten "^emscripten"                     engine_host engine_gfx predator_app)

// The layer check the build runs (cmake/check_layers.cmake), fed the small
// tree of tests/fixtures/layers (src/ and a program's app/ beside it) with
// one fault put in at a time: it must fail naming the file, the line and the
// rule broken, and pass the tree as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/captured_run.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs a CMake script once per row of a table, each time on a fresh copy of a fixture tree in its
// own temporary directory, so one row's fault cannot reach the next. A row adds or replaces one
// file in that copy, and its expected text decides how the run is judged. An empty text asks for
// exit status 0 and a stamp file; any other text asks for a failing status, no stamp, and that
// text on the error output. The copy's own layers.cmake is the table unless the row overwrites it.
struct LayerCase {
  const char* name;
  // An empty string leaves the copy untouched and contents unused. It must not be null, because
  // the test reads its first character to decide.
  const char* file;  // written into the copy of the fixture (relative to it)
  const char* contents;
  // Has to run to the end of the output line, since the test searches for it with a newline added.
  // Text in front of it on the same line is not checked.
  const char* expected;  // a line of the check's output; empty: the check passes
};

const LayerCase kCases[] = {
    {"the tree as it is", "", "", ""},
    {"an outside header in its own layer", "src/platform/window/frame.cpp",
     "#include \"platform/world.h\"\n#include <SDL2/SDL_video.h>\n", ""},
    {"the engine includes a game header", "src/platform/world.cpp",
     "#include \"platform/world.h\"\n\n  #  include \"rules/score.h\"  // for the score\n",
     "src/platform/world.cpp:3: engine_core may not include \"rules/score.h\": that is game_rules, which "
     "engine_core does not use"},
    {"a game layer includes the one built on it", "src/rules/score.cpp",
     "#include \"score.h\"\n\n#include <vector>\n#include \"hud/hud.h\"\n",
     "src/rules/score.cpp:4: game_rules may not include \"hud/hud.h\": that is game_hud, which game_rules does not "
     "use"},
    {"an engine part includes one it does not use", "src/platform/physics.cpp",
     "#include \"platform/window/window.h\"\n",
     "src/platform/physics.cpp:1: engine_core may not include \"platform/window/window.h\": that is engine_window, "
     "which engine_core does not use"},
    {"an outside header out of its layer", "src/hud/draw.cpp", "#include \"hud/hud.h\"\n#include <SDL2/SDL.h>\n",
     "src/hud/draw.cpp:2: game_hud may not include <SDL2/SDL.h>: SDL headers are for engine_window only"},
    {"a folder in no layer", "src/tools/probe.cpp", "#include \"platform/world.h\"\n",
     "src/tools/probe.cpp: the folder tools is in no layer of the layer table"},
    {"a source at the top of the tree", "src/main.cpp", "int main() {}\n",
     "src/main.cpp: the folder . is in no layer of the layer table"},
    {"the program includes a layer it does not use", "app/tool.cpp",
     "#include \"tool.h\"\n#include \"hud/hud.h\"\n#include \"rules/score.h\"\n",
     "app/tool.cpp:3: tool_app may not include \"rules/score.h\": that is game_rules, which tool_app does not use"},
    {"an outside header in the program", "app/tool.cpp", "#include <SDL2/SDL.h>\n",
     "app/tool.cpp:1: tool_app may not include <SDL2/SDL.h>: SDL headers are for engine_window only"},
    {"a source in a folder of the program", "app/web/probe.cpp", "#include \"platform/world.h\"\n",
     "app/web/probe.cpp: the folder app/web is in no layer of the layer table"},
    {"a layer uses the program", "layers.cmake",
     "predator_layer(engine_core platform)\n"
     "predator_layer(engine_window platform/window USES engine_core)\n"
     "predator_layer(game_rules rules USES engine_core tool_app)\n"
     "predator_layer(game_hud hud USES engine_core game_rules)\n"
     "predator_program(tool_app app USES engine_core game_hud)\n",
     "layer table: game_rules uses the program tool_app, which no library may use"},
    {"two game layers use each other", "layers.cmake",
     "predator_layer(engine_core platform)\n"
     "predator_layer(engine_window platform/window USES engine_core)\n"
     "predator_layer(game_rules rules USES engine_core game_hud)\n"
     "predator_layer(game_hud hud USES engine_core game_rules)\n",
     "layer table: these layers use each other in a cycle: game_rules uses game_hud, game_hud uses game_rules"},
    {"three layers in a cycle, two more built on it", "layers.cmake",
     "predator_layer(engine_core platform)\n"
     "predator_layer(engine_window platform/window USES engine_core)\n"
     "predator_layer(game_app app USES engine_core game_hud)\n"
     "predator_layer(game_rules rules USES engine_core game_menu)\n"
     "predator_layer(game_hud hud USES engine_core game_rules)\n"
     "predator_layer(game_menu menu USES engine_core game_hud)\n"
     "predator_layer(game_top top USES game_app game_menu)\n",
     "layer table: these layers use each other in a cycle: game_hud uses game_rules, game_rules uses game_menu, "
     "game_menu uses game_hud"},
    {"the engine uses a game layer", "layers.cmake",
     "predator_layer(engine_core platform)\n"
     "predator_layer(engine_window platform/window USES engine_core game_hud)\n"
     "predator_layer(game_rules rules USES engine_core)\n"
     "predator_layer(game_hud hud USES engine_core game_rules)\n",
     "layer table: the engine library engine_window uses the game library game_hud"},
    {"a use of no layer", "layers.cmake",
     "predator_layer(engine_core platform USES engine_sound)\n"
     "predator_layer(engine_window platform/window USES engine_core)\n"
     "predator_layer(game_rules rules USES engine_core)\n"
     "predator_layer(game_hud hud USES engine_core game_rules)\n",
     "layer table: engine_core uses engine_sound, which is no layer"},
};

// The scoped trace puts the row's name on each failure, and a failed expectation does not stop the
// loop, so one run reports all the rows that break.
TEST(LayerCheck, FailsOnEachBrokenRuleNamingFileLineAndRuleAndPassesTheCleanTree) {
  for (const LayerCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path tree = dir.path() / "tree";
    fs::copy(PREDATOR_TEST_FIXTURES "/layers", tree, fs::copy_options::recursive);
    if (*c.file) {
      // An output stream creates the file but not its folders, and rows such as
      // src/tools/probe.cpp may name a folder the fixture lacks.
      fs::create_directories((tree / c.file).parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the check reads the file.
      std::ofstream(tree / c.file) << c.contents;
    }
    // Kept beside the tree, not in it, so the stamp is no part of what is checked.
    const fs::path stamp = dir.path() / "passed.stamp";
    // CMake wants the -D definitions ahead of -P, or the script does not see them. Only src is
    // passed as SOURCES, yet rows expect faults under app/ too, so the script has to reach the
    // program's folder by way of the table.
    CapturedRun run = runCaptured(
        {PREDATOR_CMAKE, "-DSOURCES=" + (tree / "src").string(), "-DTABLE=" + (tree / "layers.cmake").string(),
         "-DSTAMP=" + stamp.string(), "-P", PREDATOR_LAYER_CHECK},
        dir.path(), {});
    if (!*c.expected) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(fs::exists(stamp)) << "the build's record of a passed check";
      continue;
    }
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(fs::exists(stamp));
    // The added newline ties the match to the line's end: a cycle message that went on to name a
    // further layer would not match. On failure the whole error output is printed.
    EXPECT_NE(run.err.find(std::string(c.expected) + "\n"), std::string::npos) << run.err;
  }
}

}  // namespace

// Every shader of the world and interface renderers, in every variant, compiles both as
// GLSL 3.30 core (desktop) and as GLSL ES 3.00 (WebGL2), checked by the
// reference compiler when it is installed (Debian: glslang-tools).
#ifdef PREDATOR_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/gfx/gl_program.h"
#include "platform/gfx/ui_shaders.h"
#include "platform/gfx/world_shaders.h"
#include "support/captured_run.h"
#include "support/temp_dir.h"

namespace {

// The shell's lookup exits with 0 only when it finds the command, and its output is discarded to
// keep the test log quiet.
bool validatorInstalled() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

// One shader pair in one variant. The defines are pasted straight in front of both stages, so each
// one must end its line with a newline.
struct Program {
  const char* name;
  const char* defines;
  const char *vertex, *fragment;
};

TEST(ShaderDialects, EveryVariantCompilesForDesktopAndWeb) {
  if (!validatorInstalled()) GTEST_SKIP() << "glslangValidator is not installed";
  using namespace engine::gfx;
  // Variants share their source and differ only in the defines, so a new one needs its own row
  // here to be compiled at all.
  const Program programs[] = {
      {"model", "", shaders::kModelVertex, shaders::kModelFragment},
      {"water", "#define WATER\n", shaders::kModelVertex, shaders::kModelFragment},
      {"stripes", "#define COAT\n#define PATTERN 1\n", shaders::kModelVertex, shaders::kModelFragment},
      {"spots", "#define COAT\n#define PATTERN 2\n", shaders::kModelVertex, shaders::kModelFragment},
      {"sky", "", shaders::kSkyVertex, shaders::kSkyFragment},
      {"sprite", "", shaders::kSpriteVertex, shaders::kSpriteFragment},
      {"stretch", "", shaders::kStretchVertex, shaders::kStretchFragment},
      {"interface colour", "", shaders::kUiVertex, shaders::kUiFragment},
      {"interface text", "#define TEXT\n", shaders::kUiVertex, shaders::kUiFragment},
      {"interface picture", "#define PICTURE\n", shaders::kUiVertex, shaders::kUiFragment},
  };
  TempDir dir;
  // Two dialects, ten programs and two stages make 40 files, each compiled on its own; linking a
  // vertex stage to its fragment stage is not tested.
  for (GlslDialect dialect : {GlslDialect::Core330, GlslDialect::Es300})
    for (const Program& p : programs)
      for (auto [stage, source] : {std::pair{"vert", p.vertex}, std::pair{"frag", p.fragment}}) {
        // The validator tells the stage from the file's extension, so the name must end in .vert
        // or .frag, as in "water-es.vert".
        std::string file = dir.file(std::string(p.name) + (dialect == GlslDialect::Es300 ? "-es." : "-core.") + stage);
        // The header goes first because GLSL allows only comments and blanks before #version, and
        // defines act only on the text after them. The temporary stream closes at the end of this
        // statement, so the file is complete before the validator reads it.
        std::ofstream(file) << glslHeader(dialect) << p.defines << source;
        CapturedRun run = runCaptured({"glslangValidator", file}, dir.path(), {});
        // An EXPECT lets the loop go on, so one run lists every shader that fails.
        EXPECT_EQ(run.status, 0) << file << "\n" << run.out << run.err;
      }
}

}  // namespace

#endif

#pragma once
// WorldRenderer: draws a World's 3D scene with OpenGL 3.3.
//
//   What        every active, enabled MeshRenderer as its built-in model
//               (model_catalog.h), posed by procedural animation
//               (procedural_pose.h) from the Animator on it or above it;
//               blob shadows; the animated water; the sky; particle effects.
//   View        the view point of view_point.h, or one the caller gives.
//   Light       one sun and a sky/ground ambient, distance fog into the
//               horizon colour. A "sky" mesh's colour tints the horizon.
//   Order       opaque models near to far (frustum-culled) with the ground
//               tiles after them (most of their pixels are hidden), the sky
//               dome and the sun behind them, shadows, water and translucent
//               models, then particles (blended, then glowing). Light and fog
//               are per vertex and only patterned coats shade per pixel: a
//               software rasterizer is bound by per-pixel work.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/status.h"
#include "platform/gfx/gl_program.h"
#include "platform/gfx/gpu_models.h"
#include "platform/gfx/sprite_batch.h"
#include "platform/interface/shade_fold.h"
#include "platform/scene_view/mat4.h"
#include "platform/scene_view/procedural_pose.h"
#include "platform/scene_view/view_point.h"

namespace engine {
class World;
class MeshRenderer;
}  // namespace engine

namespace engine::gfx {

/// A rectangle of the bound framebuffer, origin bottom-left, in pixels.
struct Viewport {
  int x = 0, y = 0, width = 1280, height = 720;
};

/// Counts of the last draw, for the benchmark and the FPS readout.
struct RenderStats {
  int models = 0;
  int culled = 0;
  int drawCalls = 0;
  int particles = 0;
};

class WorldRenderer {
 public:
  WorldRenderer();
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  /// Builds the shaders; needs a current GL 3.3 context. An error when they fail.
  Status init();
  /// Draws `world` from its view point into `viewport`.
  void draw(World& world, const Viewport& viewport);
  /// Draws `world` from `view` into `viewport`; `clearSky` false keeps what is there (inset views).
  void draw(World& world, const Viewport& viewport, const ViewPoint& view, bool clearSky = true);
  const RenderStats& stats() const { return stats_; }
  /// The shades laid over the whole frame right after the scene: drawn into
  /// its colours instead of blended over it afterwards (the same picture for
  /// no full-screen pass). None by default.
  void setShade(const ShadeTint& shade) { shade_ = shade; }
  const ShadeTint& shade() const { return shade_; }

 private:
  /// Shader variants of the models: lit colour, waves, coat stripes, coat spots.
  enum Variant { kPlain, kWater, kStripes, kSpots, kVariants };
  struct Tracked {
    PoseTracker pose;
    uint64_t frame = ~uint64_t(0);
  };
  struct Pending {
    const GpuModel* gpu;
    Mat4 root;
    const PoseTracker* pose;
    Color tint;
    Coat coat;
    Variant variant;
    float distance;
  };
  struct ModelUniforms {
    GLint model, normalMatrix, viewProjection, time, tint, flash, patternColor;
    GLint sunDirection, sunColor, skyAmbient, groundAmbient, fogColor, fogDensity, cameraPosition, shade;
  };
  /// One variant of the model shader and its uniform locations.
  struct ModelProgram {
    GlProgram program;
    ModelUniforms u{};
    Status build(const char* name, const char* defines);
  };

  void prepare(World& world, const ViewPoint& view, float aspect);
  void queue(World& world, MeshRenderer& renderer);
  void drawModels(const std::vector<Pending>& list, const ViewPoint& view);
  void drawModel(const Pending& p);
  void buildSkyDome();
  void drawSky(const ViewPoint& view);
  void drawShadows(World& world);
  void drawParticles(World& world, const ViewPoint& view);

  ModelProgram programs_[kVariants];
  ModelProgram* current_ = nullptr;
  GlProgram skyProgram_, spriteProgram_;
  GLuint skyVao_ = 0, skyVbo_ = 0;
  GLsizei skyVertices_ = 0;
  GpuModels models_;
  std::unique_ptr<SpriteBatch> sprites_;
  std::unordered_map<uint64_t, Tracked> poses_;
  std::unordered_set<std::string> unknownMeshes_;

  // Per-draw state.
  Mat4 viewProjection_;
  Vec3 viewPosition_{};
  float planes_[6][4] = {};
  Color horizon_{}, zenith_{};
  std::vector<Pending> opaque_, translucent_;
  std::vector<Mat4> partMatrices_;
  RenderStats stats_;
  ShadeTint shade_;
  double time_ = 0;
};

}  // namespace engine::gfx

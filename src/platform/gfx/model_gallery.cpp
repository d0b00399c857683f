#include "platform/gfx/model_gallery.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/components/animator.h"
#include "platform/components/render_model.h"
#include "platform/gfx/offscreen_target.h"
#include "platform/gfx/window.h"
#include "platform/gfx/world_renderer.h"
#include "platform/scene_view/model_library.h"
#include "platform/world.h"

namespace engine::gfx {

namespace {

constexpr int kView = 320;  // pixels per view, square

struct Side {
  const char* name;
  float yaw;  // degrees the camera sits around the model, 0 = in front
};
constexpr Side kSides[] = {{"front", 0}, {"left", 270}, {"back", 180}, {"right", 90}};

/// A pose for the second row: what the animator asks, how long it has played.
struct PoseShot {
  const char* name;
  const char* flag;  // animator bool set for the shot
  float seconds;     // played before the picture
  bool moving;       // the model walks forward meanwhile
  float speed;       // metres per second while moving
};
constexpr PoseShot kPoses[] = {
    {"walk", "movement", 0.45f, true, 1.4f},
    {"run", "isRunning", 0.4f, true, 7.0f},
    {"attack", "Attack", 0.2f, false, 0},
    {"dead", "Dead", 1.0f, false, 0},
};

bool animated(ModelRig rig) { return rig == ModelRig::Biped || rig == ModelRig::Quadruped || rig == ModelRig::Wheeled; }

/// A view from `yaw` degrees around the model, a little above it, framing its bounds.
ViewPoint framing(const Model& model, Vec3 origin, float yaw, float elevation = 18) {
  Vec3 centre = origin + (model.boundsMin + model.boundsMax) * 0.5f;
  Vec3 size = model.boundsMax - model.boundsMin;
  float radius = std::max(0.3f, 0.5f * std::max({size.x, size.y, size.z}));
  float distance = radius / std::tan(0.5f * 40 * kDegToRad) * 1.15f;
  float y = yaw * kDegToRad, e = elevation * kDegToRad;
  Vec3 from = centre + Vec3{std::sin(y) * std::cos(e), std::sin(e), std::cos(y) * std::cos(e)} * distance;
  ViewPoint v;
  v.position = from;
  v.rotation = Quat::lookRotation(normalize(centre - from));
  v.fieldOfView = 40;
  v.nearClip = 0.05f;
  v.farClip = 600;
  return v;
}

/// Pixels of `viewport` that differ from `background`.
int differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, const Viewport& vp) {
  int n = 0;
  for (int y = vp.y; y < vp.y + vp.height; ++y)
    for (int x = vp.x; x < vp.x + vp.width; ++x) {
      size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
      int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
      n += d > 12 ? 1 : 0;
    }
  return n;
}

}  // namespace

Status renderModelGallery(const std::filesystem::path& outDir, std::vector<GalleryView>& views) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    return Error{"cannot create " + outDir.string() + ": " + ec.message()};
  }
  Window window;
  WindowConfig config;
  config.width = 4 * kView;
  config.height = 2 * kView;
  config.hidden = true;
  config.vsync = false;
  if (Status done = window.open(config); !done) return done;
  WorldRenderer renderer;
  if (Status done = renderer.init(); !done) return done;

  for (const ModelInfo& info : modelCatalog()) {
    const Model& model = builtInModel(info.name);
    bool poses = animated(info.rig);
    OffscreenTarget target;
    if (Status done = target.create(4 * kView, poses ? 2 * kView : kView); !done) return done;
    target.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // A fresh world per model: the model alone, standing at the origin.
    World world;
    GameObject& object = world.createObject(std::string(info.name));
    auto* mesh = object.addComponent<MeshRenderer>();
    mesh->mesh = std::string(info.name);
    Animator* animator = poses ? object.addComponent<Animator>() : nullptr;
    world.runFrame();

    auto shoot = [&](const ViewPoint& view, const Viewport& vp, const char* name) {
      object.setActive(false);
      renderer.draw(world, vp, view);
      std::vector<uint8_t> empty = target.readPixels();
      object.setActive(true);
      renderer.draw(world, vp, view);
      int covered = differing(target.readPixels(), empty, target.width(), vp);
      views.push_back({std::string(info.name), name, covered});
    };
    int top = poses ? kView : 0;  // GL rows run bottom-up: the first row is the upper one
    for (int i = 0; i < 4; ++i)
      shoot(framing(model, {}, kSides[i].yaw), {i * kView, top, kView, kView}, kSides[i].name);
    if (poses) {
      for (int i = 0; i < 4; ++i) {
        const PoseShot& p = kPoses[i];
        World posed;
        GameObject& o = posed.createObject(std::string(info.name));
        o.addComponent<MeshRenderer>()->mesh = std::string(info.name);
        auto* a = o.addComponent<Animator>();
        a->setBool(p.flag, true);
        if (p.moving) a->setBool("movement", true);
        int frames = int(p.seconds * 60);
        for (int f = 0; f < frames; ++f) {
          if (p.moving) o.transform().setPosition({0, 0, p.speed * float(f) / 60.0f});
          posed.runFrame();
          // The renderer tracks poses while it draws; draw off to the side.
          renderer.draw(posed, {0, 0, 1, 1}, framing(model, o.transform().position(), 270));
        }
        Viewport vp{i * kView, 0, kView, kView};
        ViewPoint view = framing(model, o.transform().position(), p.name[0] == 'd' ? 300 : 270);
        o.setActive(false);
        renderer.draw(posed, vp, view);
        std::vector<uint8_t> empty = target.readPixels();
        o.setActive(true);
        renderer.draw(posed, vp, view);
        views.push_back({std::string(info.name), p.name, differing(target.readPixels(), empty, target.width(), vp)});
      }
    }
    (void)animator;
    if (Status written = target.writePng((outDir / (std::string(info.name) + ".png")).string()); !written)
      return written;
    OffscreenTarget::unbind();
  }
  return {};
}

}  // namespace engine::gfx

/*
 * Renders one model into an offscreen square and writes it as a PNG. The hidden window is opened
 * before the renderer and the target are set up, and the first of these to fail ends the call with
 * its error. A world with a single object then runs one frame, and the camera is placed from the
 * model's bounds.
 */
#include "platform/gfx/app_icon.h"

#include <algorithm>
#include <cmath>

#include "platform/components/render_model.h"
#include "platform/gfx/offscreen_target.h"
#include "platform/gfx/window.h"
#include "platform/gfx/world_renderer.h"
#include "platform/scene_view/model_library.h"
#include "platform/world.h"

namespace engine::gfx {

Status renderAppIcon(const std::filesystem::path& file, int size) {
  Window window;
  WindowConfig config;
  config.width = size;
  config.height = size;
  config.hidden = true;
  config.vsync = false;
  if (Status done = window.open(config); !done) return done;
  WorldRenderer renderer;
  if (Status done = renderer.init(); !done) return done;
  OffscreenTarget target;
  if (Status done = target.create(size, size); !done) return done;
  target.bind();

  World world;
  GameObject& predator = world.createObject("predator");
  predator.addComponent<MeshRenderer>()->mesh = "predator";
  world.runFrame();

  // The head and shoulders, from a little to the side of the front: the
  // model faces +z, so its head is at the bounds' far end.
  const Model& model = builtInModel("predator");
  Vec3 extent = model.boundsMax - model.boundsMin;
  Vec3 head{0.5f * (model.boundsMin.x + model.boundsMax.x), model.boundsMin.y + 0.72f * extent.y,
            model.boundsMax.z - 0.16f * extent.z};
  // The camera stands where a circle of this radius just fills the 40 degree view. A model 2 units
  // at its longest gives a radius of 0.4 and a distance of 0.4 / tan(20°), about 1.1.
  float radius = 0.2f * std::max({extent.x, extent.y, extent.z});
  float fov = 40, yaw = 42 * kDegToRad, rise = 12 * kDegToRad;
  float distance = radius / std::tan(0.5f * fov * kDegToRad);
  Vec3 from = head + Vec3{std::sin(yaw) * std::cos(rise), std::sin(rise), std::cos(yaw) * std::cos(rise)} * distance;
  ViewPoint view;
  view.position = from;
  view.rotation = Quat::lookRotation(normalize(head - from));
  view.fieldOfView = fov;
  view.nearClip = 0.05f;
  view.farClip = 600;
  renderer.draw(world, {0, 0, size, size}, view);
  // The status is kept so that the target is unbound after a failed write too.
  Status written = target.writePng(file.string());
  OffscreenTarget::unbind();
  return written;
}

}  // namespace engine::gfx

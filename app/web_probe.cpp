#include "web_probe.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "level/game_playz.h"
#include "level/level_manger.h"
#include "platform/ad_services/ads.h"
#include "platform/components/render_scale.h"
#include "platform/controls/touch_controls.h"
#include "platform/host/browser_page.h"
#include "platform/interface/ui_layout.h"
#include "platform/services/services.h"
#include "platform/world.h"
#include "predator/autoplay.h"

namespace {

engine::World* probed = nullptr;

nlohmann::json point(engine::Vec2 p) { return {p.x, p.y}; }

}  // namespace

/// The scene; the on-screen stick in canvas pixels for a canvas of `width` x
/// `height`; in a level its goal counter, whether it is won and the move the
/// autoplay would make there; the visible buttons; whether an advert covers
/// the screen; whether a save is on its way to storage; the level list's
/// stars when it is loaded; the smallest text on screen (its font size in
/// canvas pixels and its object); the size the 3D scene is drawn at.
extern "C" EMSCRIPTEN_KEEPALIVE const char* predatorProbe(int width, int height) {
  static std::string text;
  nlohmann::json j = nlohmann::json::object();
  if (probed) {
    engine::World& world = *probed;
    j["scene"] = world.activeSceneName();
    engine::UiScaler scaler = engine::UiScaler::forWindow(float(width), float(height));
    engine::TouchLayout layout = engine::touchLayout(world, scaler.canvasSize);
    j["stick"] = {{"centre", point(scaler.toPixels(layout.stickCentre))},
                  {"radius", layout.stickRadius * scaler.scale},
                  {"shown", layout.stickShown}};
    if (GamePlayz* level = GamePlayz::ins.get(); level && world.activeSceneName() == "GamePlay") {
      game::predator::AutoplayMove move = game::predator::autoplayMove(
          world, *level, game::predator::kAutoplayHungerThreshold, game::predator::kAutoplayAttackRange);
      j["level"] = {{"number", level->indexLevel},
                    {"goal", level->countEnemies},
                    {"won", level->WinLevelUp && level->WinLevelUp->activeSelf()},
                    {"hunting", move.hunting},
                    {"stick", point(move.stick)},
                    {"attack", move.attack}};
    }
    nlohmann::json buttons = nlohmann::json::array();
    // The smallest text on screen, in canvas pixels, and whose it is.
    float smallestText = 0;
    std::string smallestTextOf;
    for (const engine::UiElement& e : engine::collectWindowUi(world, scaler)) {
      if (e.text && !e.text->text.empty() && e.text->color.a > 0.05f) {
        float size = e.fontSize * scaler.scale;
        if (smallestTextOf.empty() || size < smallestText) smallestText = size, smallestTextOf = e.object->path();
      }
      if (!e.button) continue;
      engine::UiRect r = scaler.toPixels(e.rect);
      buttons.push_back({{"name", e.object->name()}, {"rect", {r.x, r.y, r.w, r.h}}});
    }
    j["buttons"] = std::move(buttons);
    j["smallestText"] = {{"size", smallestText}, {"of", smallestTextOf}};
    const engine::RenderScale& scale = world.services().get<engine::RenderScale>();
    const engine::SceneSize scene = scale.sceneSize(width, height, float(emscripten_get_device_pixel_ratio()));
    j["renderScale"] = {{"width", scene.width}, {"height", scene.height}, {"automatic", scale.automatic()}};
    j["advert"] = world.services().get<engine::AdServices>().showing();
    j["saving"] = engine::dataDirPersisting();
    if (LevelManger* progress = LevelManger::ins.get()) j["stars"] = progress->Stars;
  }
  text = j.dump();
  return text.c_str();
}

namespace cli {

void installWebProbe(engine::World& world) { probed = &world; }

}  // namespace cli

#else

namespace cli {

void installWebProbe(engine::World&) {}

}  // namespace cli

#endif

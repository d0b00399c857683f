#include "predator/hit_marker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/components/main_camera.h"
#include "platform/components/render_model.h"
#include "platform/game_object.h"
#include "platform/math/math.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {

// The marker's place: this share of the way from the screen's centre to its
// edge, so the whole bar stays on screen.
constexpr float kEdgeShareX = 0.93f;
constexpr float kEdgeShareY = 0.86f;
// The bar: long along its edge, thin across it (reference pixels).
constexpr float kBarLength = 190;
constexpr float kBarThickness = 30;
// The attacker's minimap icon while the hit is fresh.
constexpr float kIconGrowth = 1.9f;
constexpr float kIconFlashesPerSecond = 4;
constexpr engine::Color kIconFlash{1, 1, 1, 1};
constexpr engine::Color kMarkerColour{1, 0.12f, 0.08f, 0.85f};

}  // namespace

void HitMarker::reflect(engine::TypeBuilder<HitMarker>& t) {
  t.field("edge", &HitMarker::edge).field("arrow", &HitMarker::arrow).field("seconds", &HitMarker::seconds);
}

void HitMarker::report(engine::World& world, engine::GameObject& attacker, engine::GameObject& victim) {
  if (HitMarker* marker = world.findObjectOfType<HitMarker>()) marker->hit(attacker, victim);
}

void HitMarker::hit(engine::GameObject& attacker, engine::GameObject& victim) {
  if (attacker_.get() != &attacker) restoreIcon();
  attacker_ = attacker.ref();
  victim_ = victim.ref();
  age_ = 0;
  if (!icon_)
    if (auto* icon = attacker.getComponent<engine::MinimapMarker>()) {
      icon_ = engine::Ref<engine::MinimapMarker>(icon);
      iconColour_ = icon->color;
      iconSize_ = icon->size;
    }
  place();
}

bool HitMarker::showing() const { return age_ < seconds; }

void HitMarker::update() {
  if (!showing()) return;
  age_ += world().time().unscaledDeltaTime;
  if (!showing()) {
    engine::setActive(edge, false);
    restoreIcon();
    return;
  }
  place();
}

void HitMarker::place() {
  engine::GameObject* attacker = attacker_.get();
  engine::GameObject* victim = victim_.get();
  if (attacker && victim) {
    engine::Vec3 d = attacker->transform().position() - victim->transform().position();
    float camera = 0;
    if (engine::Camera* view = engine::mainCamera(world())) {
      engine::Vec3 look = view->transform().forward();
      camera = std::atan2(look.x, look.z) * engine::kRadToDeg;
    }
    if (d.x * d.x + d.z * d.z > 1e-6f) {
      float degrees = std::remainder(std::atan2(d.x, d.z) * engine::kRadToDeg - camera, 360.0f);
      bearing_ = degrees;
    }
  }
  // Fades over the last half of its time.
  float fade = std::clamp(2 * (1 - age_ / std::max(seconds, 1e-3f)), 0.0f, 1.0f);

  // The bearing as a point on the screen's border (x right, y up).
  float rad = bearing_ * engine::kDegToRad;
  float x = std::sin(rad), y = std::cos(rad);
  float reach = std::max(std::fabs(x), std::fabs(y));
  x /= reach, y /= reach;
  bool sideways = std::fabs(x) >= std::fabs(y);
  side_ = sideways ? (x > 0 ? "right" : "left") : (y > 0 ? "top" : "bottom");
  if (engine::GameObject* bar = edge.get()) {
    bar->setActive(true);
    if (auto* rect = bar->getComponent<engine::RectTransform>()) {
      engine::Vec2 at{0.5f + 0.5f * x * kEdgeShareX, 0.5f + 0.5f * y * kEdgeShareY};
      rect->anchorMin = rect->anchorMax = at;
      rect->pivot = {0.5f, 0.5f};
      rect->anchoredPosition = {};
      rect->sizeDelta = sideways ? engine::Vec2{kBarThickness, kBarLength} : engine::Vec2{kBarLength, kBarThickness};
    }
    if (auto* image = bar->getComponent<engine::Image>()) {
      image->color = kMarkerColour;
      image->color.a *= fade;
    }
  }
  if (arrow) {
    arrow->setText(side_ == "right" ? ">" : side_ == "left" ? "<" : side_ == "top" ? "^" : "v");
    arrow->color.a = fade;
  }
  if (engine::MinimapMarker* icon = icon_.get()) {
    bool lit = std::fmod(age_ * kIconFlashesPerSecond, 1.0f) < 0.5f;
    icon->color = lit ? kIconFlash : iconColour_;
    icon->size = iconSize_ * kIconGrowth;
  }
}

void HitMarker::restoreIcon() {
  if (engine::MinimapMarker* icon = icon_.get()) {
    icon->color = iconColour_;
    icon->size = iconSize_;
  }
  icon_ = {};
}

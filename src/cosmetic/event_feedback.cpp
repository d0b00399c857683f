#include "cosmetic/event_feedback.h"

#include <algorithm>
#include <string>

#include "audio/game_clips.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/world.h"

namespace {

constexpr engine::Color kNoFlash{0, 0, 0, 0};
constexpr float kFlyOutSeconds = 1.1f;
constexpr engine::Vec2 kFlyOutDrift{70, -24};  // reference pixels over its life: away from the counter
constexpr float kFlyOutGrowth = 0.35f;         // extra share of its size at the start
constexpr engine::Color kNoPlate{0, 0, 0, 0};
constexpr engine::Color kPlate{0.05f, 0.04f, 0.04f, 0.72f};
constexpr float kFlashSeconds = 0.35f;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopGrowth = 0.6f;  // extra share of the font size at the peak
constexpr float kSwipeSeconds = 0.3f;
constexpr float kSwipeTravel = 520;  // reference pixels, left to right through the middle
constexpr float kSwipeAlpha = 0.9f;

}  // namespace

const std::vector<EventCue>& eventCues() {
  using namespace game::audio;
  static const std::vector<EventCue> cues{
      // event, name, clip, fly-out, its colour, its plate, over the animal, flash, pop, swipe
      {GameEvent::Catch,
       "catch",
       kCatch,
       "-1 caught",
       {1.0f, 0.72f, 0.35f, 1},
       kPlate,
       false,
       {0.8f, 0.25f, 0.05f, 0.22f},
       true},
      {GameEvent::Kill,
       "kill",
       kKill,
       "-1 kill",
       {1.0f, 0.62f, 0.58f, 1},
       {0.3f, 0.02f, 0.04f, 0.8f},
       false,
       {0.5f, 0.0f, 0.05f, 0.35f},
       true},
      {GameEvent::Wreck,
       "wreck",
       kWreck,
       "-1 wreck",
       {1.0f, 0.9f, 0.25f, 1},
       {0.3f, 0.15f, 0.02f, 0.8f},
       false,
       {1.0f, 0.6f, 0.1f, 0.3f},
       true},
      {GameEvent::Step, "step", kStep, "+1", {0.65f, 1.0f, 0.55f, 1}, kPlate, false, {1.0f, 0.9f, 0.4f, 0.2f}, true},
      {GameEvent::BiteHit, "bite hit", kBiteHit, "", {}, kNoPlate, false, {1, 1, 1, 0.12f}, false, true},
      {GameEvent::BiteMiss,
       "bite miss",
       kBiteMiss,
       "miss",
       {0.85f, 0.88f, 0.95f, 1},
       {0.1f, 0.1f, 0.12f, 0.55f},
       true,
       kNoFlash,
       false,
       true},
      {GameEvent::Hurt, "hurt", kHurt, "", {}, kNoPlate, false, {0.9f, 0, 0, 0.35f}, false},
      {GameEvent::Revive, "revive", kRevive, "", {}, kNoPlate, false, {0.4f, 1.0f, 0.5f, 0.3f}, false},
      {GameEvent::Success, "success", kLevelComplete, "", {}, kNoPlate, false, {1.0f, 0.9f, 0.3f, 0.3f}, true},
      {GameEvent::Failure, "failure", kLevelFail, "", {}, kNoPlate, false, {0.5f, 0, 0, 0.45f}, false},
  };
  return cues;
}

const EventCue& cueOf(GameEvent event) {
  const std::vector<EventCue>& cues = eventCues();
  // The result is dereferenced without a test for end(), so a new GameEvent needs its row in the
  // table before it is used.
  return *std::find_if(cues.begin(), cues.end(), [&](const EventCue& c) { return c.event == event; });
}

const EventCue* cueNamed(std::string_view name) {
  for (const EventCue& c : eventCues())
    if (c.name == name) return &c;
  return nullptr;
}

void EventFeedback::reflect(engine::TypeBuilder<EventFeedback>& t) {
  t.field("counter", &EventFeedback::counter)
      .field("flash", &EventFeedback::flash)
      .field("swipe", &EventFeedback::swipe)
      .operation("show", &EventFeedback::showNamed);
}

void EventFeedback::announce(engine::World& world, GameEvent event) {
  if (EventFeedback* feedback = world.findObjectOfType<EventFeedback>()) feedback->show(event);
}

void EventFeedback::awake() {
  engine::AudioSource* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject().addComponent<engine::AudioSource>();
  source_ = engine::Ref<engine::AudioSource>(source);
  if (counter) counterSize_ = counter->fontSize;
  if (flash) flash->color.a = 0;
  if (swipe) swipe->color.a = 0;
}

void EventFeedback::show(GameEvent event) {
  const EventCue& cue = cueOf(event);
  shown_.push_back(event);
  if (source_) source_->playOneShot(engine::AudioClipRef{std::string(cue.clip)});
  if (!cue.flyOut.empty()) spawnFlyOut(cue);
  if (cue.pop && counter) popAge_ = 0;
  if (cue.swipe && swipe) swipeAge_ = 0;
  if (cue.flash.a > 0 && flash) {
    flashColour_ = cue.flash;
    flashAge_ = 0;
  }
}

void EventFeedback::showNamed(const std::string& name) {
  if (const EventCue* cue = cueNamed(name))
    show(cue->event);
  else
    engine::log("EventFeedback: no event named \"" + name.substr(0, 40) + "\"");
}

void EventFeedback::spawnFlyOut(const EventCue& cue) {
  // Beside the counter (a counted event) or over the animal (a miss); a
  // scene without a counter shows only the misses.
  FlyOut& fly = cue.overAnimal ? animalFly_ : counterFly_;
  engine::GameObject* parent = cue.overAnimal ? &gameObject() : counter ? &counter->gameObject() : nullptr;
  if (!parent) return;
  // One fly-out per place, made once and sent off again by each event: a
  // burst of catches restarts it rather than filling the HUD (and the heap).
  if (!fly.object) {
    engine::GameObject& made = world().createObject(cue.overAnimal ? "MissFlyOut" : "FlyOut", parent);
    auto* rect = made.addComponent<engine::RectTransform>();
    if (cue.overAnimal) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      fly.start = {0, 110};  // above the animal, which the camera keeps mid-screen
      rect->sizeDelta = {170, 56};
    } else {
      // Right of the counter's box, so its digits stay readable under it.
      rect->anchorMin = rect->anchorMax = {1, 0.5f};
      rect->sizeDelta = {220, 56};
      fly.start = {rect->sizeDelta.x / 2 + 12, 0};
    }
    made.addComponent<engine::Image>();
    auto* label = made.addComponent<engine::Text>();
    fly.size = std::max(34, counterSize_);
    label->alignment = 1;
    fly.object = made.ref();
  }
  fly.object->setActive(true);
  fly.object->getComponent<engine::Image>()->color = cue.plateColor;
  auto* label = fly.object->getComponent<engine::Text>();
  label->text = std::string(cue.flyOut);
  label->color = cue.flyOutColor;
  fly.age = 0;
  moveFlyOut(fly, 0);
}

void EventFeedback::moveFlyOut(FlyOut& fly, float dt) {
  if (!fly.object || !fly.object->activeSelf()) return;
  fly.age += dt;
  float share = std::min(fly.age / kFlyOutSeconds, 1.0f);
  // It holds still and bright at first, then drifts off and fades.
  float away = share * share;
  if (auto* rect = fly.object->getComponent<engine::RectTransform>())
    rect->anchoredPosition = {fly.start.x + kFlyOutDrift.x * away, fly.start.y + kFlyOutDrift.y * away};
  float alpha = share < 0.5f ? 1 : 1 - (share - 0.5f) / 0.5f;
  if (auto* label = fly.object->getComponent<engine::Text>()) {
    label->color.a = alpha;
    // A short swell as it appears catches the eye without covering the counter.
    label->fontSize = int(float(fly.size) * (1 + kFlyOutGrowth * std::max(0.0f, 1 - share * 4)) + 0.5f);
  }
  if (auto* plate = fly.object->getComponent<engine::Image>()) plate->color.a = std::min(plate->color.a, alpha * 0.8f);
  if (share >= 1) fly.object->setActive(false);
}

void EventFeedback::update() {
  const float dt = world().time().unscaledDeltaTime;
  moveFlyOut(counterFly_, dt);
  moveFlyOut(animalFly_, dt);

  if (counter && counterSize_ > 0) {
    popAge_ += dt;
    float share = std::min(popAge_ / kPopSeconds, 1.0f);
    float swell = share < 1 ? kPopGrowth * (1 - share) : 0;
    counter->fontSize = int(float(counterSize_) * (1 + swell) + 0.5f);
  }
  if (swipe) {
    swipeAge_ += dt;
    float share = std::min(swipeAge_ / kSwipeSeconds, 1.0f);
    if (auto* rect = swipe->gameObject().getComponent<engine::RectTransform>())
      rect->anchoredPosition.x = kSwipeTravel * (share - 0.5f);
    swipe->color.a = kSwipeAlpha * (1 - share);
  }
  if (flash) {
    flashAge_ += dt;
    float share = std::min(flashAge_ / kFlashSeconds, 1.0f);
    engine::Color c = flashColour_;
    c.a = flashColour_.a * (1 - share);
    flash->color = c;
  }
}

#include "cosmetic/event_feedback.h"

#include <algorithm>
#include <string>

#include "audio/game_clips.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/reflection.h"
#include "platform/world.h"


namespace {

constexpr engine::Color kNoFlash{0, 0, 0, 0};
constexpr float kFlyOutSeconds = 1.0f;
constexpr float kFlyOutRise = 90;  // reference pixels over its life
constexpr float kFlashSeconds = 0.35f;
constexpr float kPopSeconds = 0.3f;
constexpr float kPopGrowth = 0.6f;  // extra share of the font size at the peak
constexpr float kSwipeSeconds = 0.3f;
constexpr float kSwipeTravel = 520;  // reference pixels, left to right through the middle
constexpr float kSwipeAlpha = 0.9f;

}  // namespace

const std::vector<EventCue>& eventCues() {
  using namespace game_audio;
  static const std::vector<EventCue> cues{
      {GameEvent::Catch, "catch", kCatch, "-1", {0.8f, 0.05f, 0.05f, 0.22f}, true},
      {GameEvent::Kill, "kill", kKill, "-1", {0.8f, 0.05f, 0.05f, 0.22f}, true},
      {GameEvent::Wreck, "wreck", kWreck, "-1", {1.0f, 0.6f, 0.1f, 0.3f}, true},
      {GameEvent::Step, "step", kStep, "+1", {1.0f, 0.9f, 0.4f, 0.2f}, true},
      {GameEvent::BiteHit, "bite hit", kBiteHit, "", {1, 1, 1, 0.12f}, false, true},
      {GameEvent::BiteMiss, "bite miss", kBiteMiss, "", kNoFlash, false, true},
      {GameEvent::Hurt, "hurt", kHurt, "", {0.9f, 0, 0, 0.35f}, false},
      {GameEvent::Revive, "revive", kRevive, "", {0.4f, 1.0f, 0.5f, 0.3f}, false},
      {GameEvent::Success, "success", kLevelComplete, "", {1.0f, 0.9f, 0.3f, 0.3f}, true},
      {GameEvent::Failure, "failure", kLevelFail, "", {0.5f, 0, 0, 0.45f}, false},
  };
  return cues;
}

const EventCue& cueOf(GameEvent event) {
  const std::vector<EventCue>& cues = eventCues();
  return *std::find_if(cues.begin(), cues.end(), [&](const EventCue& c) { return c.event == event; });
}

const EventCue* cueNamed(std::string_view name) {
  for (const EventCue& c : eventCues())
    if (c.name == name) return &c;
  return nullptr;
}

void EventFeedback::reflect(engine::TypeBuilder<EventFeedback>& t) {
  t.field("counter", &EventFeedback::counter).field("flash", &EventFeedback::flash).field("swipe", &EventFeedback::swipe);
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
  if (!cue.flyOut.empty()) spawnFlyOut(cue.flyOut);
  if (cue.pop && counter) popAge_ = 0;
  if (cue.swipe && swipe) swipeAge_ = 0;
  if (cue.flash.a > 0 && flash) {
    flashColour_ = cue.flash;
    flashAge_ = 0;
  }
}

void EventFeedback::spawnFlyOut(std::string_view text) {
  if (!counter) return;
  // One fly-out, made once and sent up again by each event: a burst of
  // catches restarts it rather than filling the HUD (and the heap) with copies.
  if (!flyOut_) {
    engine::GameObject& fly = world().createObject("FlyOut", &counter->gameObject());
    auto* rect = fly.addComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* label = fly.addComponent<engine::Text>();
    label->fontSize = std::max(20, counterSize_ * 3 / 4);
    label->alignment = counter->alignment;
    flyOut_ = fly.ref();
  }
  flyOut_->setActive(true);
  auto* label = flyOut_->getComponent<engine::Text>();
  label->text = std::string(text);
  label->color = {1.0f, 0.85f, 0.25f, 1};
  flyOutAge_ = 0;
}

void EventFeedback::update() {
  const float dt = world().time().unscaledDeltaTime;
  if (flyOut_ && flyOut_->activeSelf()) {
    flyOutAge_ += dt;
    float share = std::min(flyOutAge_ / kFlyOutSeconds, 1.0f);
    if (auto* rect = flyOut_->getComponent<engine::RectTransform>()) rect->anchoredPosition = {0, kFlyOutRise * share};
    if (auto* label = flyOut_->getComponent<engine::Text>()) label->color.a = 1 - share;
    if (share >= 1) flyOut_->setActive(false);
  }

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

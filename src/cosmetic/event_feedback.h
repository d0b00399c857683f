#pragma once
// EventFeedback: what the player hears and sees when something happens in a
// level. One table says, per event, which clip plays, what flies out of the
// goal counter ("+1", "-1") and what colour flashes over the screen; the
// component on a HUD canvas shows it:
//
//   sound     the event's clip as a one-shot on the component's own source
//             (so the sound switch, the listener volume, silences it)
//   fly-out   a large label on a dark plate (readable on sand, sea and
//             grass) that starts beside `counter`, clear of its digits, and
//             drifts away and fades within about a second; each event
//             has its own words and colours (a catch, a kill and a wreck all
//             say "-1", each in its own way). A miss flies out over the
//             animal instead, in grey
//   pop       `counter` swells and settles back
//   flash     `flash` (a full-screen image) lights up in the event's colour
//             and fades
//   swipe     `swipe` (a thin streak across the middle of the screen, where
//             the jaws are) slashes from left to right and fades: every
//             bite is seen, one that meets nothing as well as one that hits
//
// Gameplay code calls EventFeedback::announce(world, event); a scene without
// the component stays silent and plain. Effects run on real time, so the
// tiny time scale of a paused or failed level does not freeze them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/component.h"
#include "platform/components/ui.h"
#include "platform/reflection_types.h"

enum class GameEvent { Catch, Kill, Wreck, Step, BiteHit, BiteMiss, Hurt, Revive, Success, Failure };

/// How one event sounds and looks.
struct EventCue {
  GameEvent event;
  /// Short name, as written in the log and in tests.
  std::string_view name;
  std::string_view clip;
  /// Text that flies out of the goal counter (or over the animal); empty for none.
  std::string_view flyOut;
  /// Its colour, and the plate's behind it.
  engine::Color flyOutColor;
  engine::Color plateColor;
  /// It flies out over the animal (mid-screen) rather than beside the counter.
  bool overAnimal;
  /// Colour of the screen flash; alpha 0 for none.
  engine::Color flash;
  /// Whether the goal counter pops.
  bool pop;
  /// Whether the swipe slashes across the screen.
  bool swipe = false;
};

/// The cue of `event`.
const EventCue& cueOf(GameEvent event);
/// The cue with this short name, or null.
const EventCue* cueNamed(std::string_view name);
/// Every cue, one per event.
const std::vector<EventCue>& eventCues();

class EventFeedback : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<EventFeedback>& t);

  /// The goal counter that pops and that fly-outs rise from (may be unset).
  engine::Ref<engine::Text> counter;
  /// Full-screen image that flashes (may be unset).
  engine::Ref<engine::Image> flash;
  /// Streak that slashes across on a bite (may be unset).
  engine::Ref<engine::Image> swipe;

  /// Plays and shows `event` through the scene's feedback component, if any.
  static void announce(engine::World& world, GameEvent event);
  /// Plays and shows `event` here.
  void show(GameEvent event);
  /// Shows the event of that short name (a script's or an editor event's
  /// call); an unknown name is logged and shows nothing.
  void showNamed(const std::string& name);
  /// Events shown since the level started, oldest first.
  const std::vector<GameEvent>& shown() const { return shown_; }

  void awake() override;
  void update() override;

 private:
  /// One fly-out place: made at its first use, then sent off again by each event.
  struct FlyOut {
    engine::ObjectRef object;
    float age = 0;
    engine::Vec2 start{};
    int size = 34;
  };
  void spawnFlyOut(const EventCue& cue);
  void moveFlyOut(FlyOut& fly, float dt);

  engine::Ref<engine::AudioSource> source_;
  FlyOut counterFly_, animalFly_;
  std::vector<GameEvent> shown_;
  float flashAge_ = 10;
  engine::Color flashColour_{};
  float popAge_ = 10;
  float swipeAge_ = 10;
  int counterSize_ = 0;
};

/*
 * Runs a parsed script against a world one command at a time, and turns the result into an outcome
 * that gives a process exit code and a message. Each command is dispatched by its variant type. A
 * command that cannot be carried out returns an error, while a failed assertion is recorded in
 * shared flags that the main loop reads after the command. Commands that let time pass go through
 * one frame step, which feeds input, advances the world and notices a quit request. Expected log
 * lines are collected along the way and judged after the last command. Keys, clicks and
 * screenshots go to the window's screen when one is attached, and otherwise take a headless route.
 */
#include "script_runner.h"

#include "platform/compat/charconv.h"
#include <cmath>

#include "object_dump.h"
#include "platform/ad_services/ads.h"
#include "platform/components/ui.h"
#include "platform/controls/player_settings_service.h"
#include "platform/controls/settings_screen.h"
#include "platform/input.h"
#include "platform/interface/ui_layout.h"
#include "platform/reflection.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "value_compare.h"

namespace cli {
namespace {

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// the lambda whose parameter matches the command held. A Command alternative that no lambda
// accepts fails to compile, so a new command needs its handler here.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Deduces the base types from the lambdas in the braces, since closure types cannot be spelled
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Why a press the player could not make under an advert is refused.
constexpr const char* kAdvertCovers = "an advert covers the screen (wait for it, or click-at its close button)";

// A `seconds` that needs more frames than this is waiting on a paused game.
constexpr int kMaxFramesPerSecondsCommand = 1'000'000;

// Quotes inside the text are not escaped: the result is meant for messages, not for parsing back.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

/// 640 for 640.0, 640.5 for 640.5.
std::string numberText(float v) {
  char text[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same float,
  // which fits well within 32 characters. It adds no terminating null, so the string is built from
  // the end pointer.
  auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return std::string(text, end);
}

// Joins the names with a comma and a space for the error text in call(); a type without operations
// gives "none", so the message still reads whole.
std::string operationNames(const engine::TypeInfo& type) {
  std::string out;
  for (const auto& op : type.operations) out += (out.empty() ? "" : ", ") + op.name;
  return out.empty() ? "none" : out;
}

/// The argument an operation takes, read from the script's text.
engine::Status readArg(engine::ArgKind kind, const std::optional<std::string>& text, engine::CallArg& arg) {
  arg.kind = kind;
  if (kind == engine::ArgKind::None) {
    // A surplus argument is refused rather than ignored, so a mistaken script line does not pass
    // unnoticed.
    if (text) return engine::Error{"takes no argument"};
    return {};
  }
  if (!text) return engine::Error{"needs an argument"};
  const std::string& s = *text;
  switch (kind) {
    case engine::ArgKind::Int: {
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), arg.i);
      // All the text must be used up: "12x" parses as 12 but stops at the x, so it is refused. ec
      // catches values too large for the integer, and from_chars also rejects a leading plus or
      // space.
      if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        return engine::Error{"expects an integer, got " + quoted(s)};
      return {};
    }
    case engine::ArgKind::Bool:
      if (s != "true" && s != "false") return engine::Error{"expects true or false, got " + quoted(s)};
      arg.b = s == "true";
      return {};
    case engine::ArgKind::Float: {
      auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), arg.f);
      // from_chars accepts "inf" and "nan" as numbers, so the isfinite test is what keeps them out
      // of an operation.
      if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(arg.f))
        return engine::Error{"expects a number, got " + quoted(s)};
      return {};
    }
    case engine::ArgKind::String:
      arg.s = s;
      return {};
    // Already answered before the switch; the case only keeps the switch complete.
    case engine::ArgKind::None:
      break;
  }
  return {};
}

}  // namespace

// A quit counts as success just like reaching the end. An assertion that did not hold (1) stays
// distinct from a command that could not run (2).
int ScriptOutcome::exitCode() const {
  switch (kind) {
    case Kind::Finished:
    case Kind::Quit:
      return 0;
    case Kind::AssertFailed:
      return 1;
    case Kind::Error:
      return 2;
  }
  return 2;
}

engine::Status ScriptOutcome::status(const std::string& file) const {
  if (kind != Kind::Error && kind != Kind::AssertFailed) return {};
  return engine::Error{file + ":" + std::to_string(line) + (kind == Kind::Error ? ": error: " : ": assert failed: ") +
                       message};
}

ScriptRunner::ScriptRunner(engine::World& world, const LogTap& log, std::ostream& out)
    : world_(world), log_(log), out_(out) {}

// Stops at the first command that errors or fails an assertion, and then skips the expect-log
// checks. It clears none of failed_, quit_ and expectations_, so a second run on the same runner
// would start with what the first one left.
ScriptOutcome ScriptRunner::run(const Script& script) {
  using Kind = ScriptOutcome::Kind;
  for (const ScriptLine& line : script.lines) {
    engine::Status done = execute(line.command, line.number);
    // Flushed after each line, so a command's output is already out if a later one crashes or
    // hangs.
    out_.flush();
    if (!done) return {Kind::Error, line.number, done.error()};
    if (failed_) return {Kind::AssertFailed, line.number, line.text + ": " + failure_};
    if (quit_) break;
  }
  // Reached after a quit as well, so quitting early does not excuse a missing log line. The
  // failure names the line of the expect-log command, not the last line run.
  for (const Expectation& e : expectations_)
    if (!log_.seen(e.text, e.fromLine))
      return {Kind::AssertFailed, e.line, "expect-log " + e.text + ": no log line contained it"};
  return {quit_ ? Kind::Quit : Kind::Finished, 0, ""};
}

// Advances the world by one fixed step and returns false once the run should stop. Input goes in
// before runFrame so that the game sees it in this very frame.
bool ScriptRunner::frame() {
  engine::TouchInput& input = world_.input();
  if (screen_)
    screen_->feedInput();
  else
    keys_.apply(input);
  world_.runFrame(kHeadlessFrameSeconds);
  // Tapped buttons are let go only after the frame has run; released any earlier, the press would
  // be gone before the game could read it. A tap therefore stays down until some later command
  // runs a frame.
  for (const std::string& b : tappedButtons_) input.releaseButton(b);
  tappedButtons_.clear();
  if (onFrame_) onFrame_();
  if (world_.services().app().quitRequested()) quit_ = true;
  return !quit_;
}

// Only records the failure; run() turns it into an outcome once the command returns. Callers build
// the reason even when the check holds, so that expression must be valid in both cases.
void ScriptRunner::check(bool holds, std::string why) {
  if (holds) return;
  failed_ = true;
  failure_ = std::move(why);
}

// A returned error means the command could not be carried out and ends in exit code 2. A failed
// assertion goes through check() and still returns success here, which leads to exit code 1.
engine::Status ScriptRunner::execute(const Command& command, int line) {
  engine::TouchInput& input = world_.input();
  return std::visit(
      Overloaded{
          [&](const cmd::PrefsSet& c) -> engine::Status {
            if (engine::Status saved = world_.prefs().setInt(c.key, c.value); !saved)
              return engine::Error{"prefs set " + c.key + ": " + saved.error()};
            return {};
          },
          [&](const cmd::PrefsGet& c) -> engine::Status {
            // An unset key prints as "key=" with nothing after it, which tells it apart from a
            // stored 0.
            out_ << c.key << '=';
            if (world_.prefs().hasKey(c.key)) out_ << world_.prefs().getInt(c.key);
            out_ << '\n';
            return {};
          },
          [&](const cmd::Load& c) -> engine::Status {
            if (world_.buildList().indexOf(c.scene) < 0)
              return engine::Error{"no scene " + quoted(c.scene) + " in the build list"};
            if (!c.now) {
              // Only requests the scene, so commands before the next frame still act on the old
              // one.
              world_.loadScene(c.scene);
              return {};
            }
            return world_.loadSceneNow(c.scene);
          },
          [&](const cmd::Frames& c) -> engine::Status {
            // frame() sits in the loop condition, so a quit ends the wait early; a count of 0 runs
            // no frame.
            for (int i = 0; i < c.count && frame(); ++i) {}
            return {};
          },
          [&](const cmd::Seconds& c) { return runSeconds(c.seconds); },
          [&](const cmd::TimeScale& c) -> engine::Status {
            world_.setTimeScale(c.scale);
            return {};
          },
          [&](const cmd::Click& c) { return click(c.path); },
          [&](const cmd::ClickAt& c) { return clickAt(c); },
          [&](const cmd::Screenshot& c) { return screenshot(c); },
          [&](const cmd::Key& c) -> engine::Status {
            // A press goes down and up at once: the bindings feed it for one frame.
            // In the window the keys take the window's own path, adverts and all.
            // Headless, F1 opens what the window's F1 opens in a world: the
            // settings screen's key bindings page (the controls panel is the window's own).
            if (!screen_ && c.press != Press::Up && c.key == "F1" && world_.findObjectOfType<engine::SettingsScreen>())
              world_.services().get<engine::PlayerSettingsService>().askForKeysPage();
            else if (c.press != Press::Up)
              screen_ ? screen_->key(c.key, true) : keys_.keyDown(c.key);
            // A tap passes both this test and the one above, so its down and up are sent within
            // the same command.
            if (c.press != Press::Down) screen_ ? screen_->key(c.key, false) : keys_.keyUp(c.key);
            return {};
          },
          [&](const cmd::Button& c) -> engine::Status {
            // Only presses are refused under an advert; a release still works, so a button held
            // from before can be let go.
            if (c.press != Press::Up && advertShowing())
              return engine::Error{"button " + c.name + ": " + kAdvertCovers};
            if (c.press == Press::Up) {
              input.releaseButton(c.name);
            } else {
              input.pressButton(c.name);
              if (c.press == Press::Tap) tappedButtons_.push_back(c.name);
            }
            return {};
          },
          [&](const cmd::Axis& c) -> engine::Status {
            // Zero is let through under an advert, so a script can still centre an axis.
            if (c.value != 0 && advertShowing()) return engine::Error{"axis " + c.name + ": " + kAdvertCovers};
            input.setAxis(c.name, c.value);
            return {};
          },
          [&](const cmd::Dump& c) -> engine::Status {
            const engine::GameObject* o = world_.findByPath(c.path);
            if (!o) return engine::Error{"dump: no object at " + quoted(c.path)};
            out_ << "dump: " << jsonLine(dumpObject(*o)) << '\n';
            return {};
          },
          [&](const cmd::AssertField& c) -> engine::Status {
            engine::Result<nlohmann::json> actual = readField(world_, c.field);
            // A field that cannot be read fails the assertion instead of counting as a script
            // error, so the exit code is 1, not 2.
            if (!actual) {
              check(false, actual.error());
              return {};
            }
            engine::Result<bool> holds = compareValues(*actual, c.op, c.expected, c.expectedText);
            // A comparison that cannot be made counts as not holding, and its own error becomes
            // the reason.
            check(holds.valueOr(false), holds ? "actual value " + jsonLine(*actual) : holds.error());
            return {};
          },
          [&](const cmd::AssertPrefs& c) -> engine::Status {
            // An unset key fails under every operator, != included, instead of comparing whatever
            // getInt gives for a missing key.
            if (!world_.prefs().hasKey(c.key)) {
              check(false, c.key + " is not set");
              return {};
            }
            int actual = world_.prefs().getInt(c.key);
            engine::Result<bool> holds = compareValues(actual, c.op, c.value, "");
            check(holds.valueOr(false), "actual value " + std::to_string(actual));
            return {};
          },
          [&](const cmd::AssertScene& c) -> engine::Status {
            const std::string& scene = world_.activeSceneName();
            // One comparison serves both forms: for "not equal", c.equal is false, so a matching
            // name gives true == false and the check fails.
            check((scene == c.scene) == c.equal, "the active scene is " + quoted(scene));
            return {};
          },
          [&](const cmd::AssertTimeScale& c) -> engine::Status {
            const double actual = world_.timeScale();
            engine::Result<bool> holds = compareValues(actual, c.op, c.value, "");
            // Narrowed to float for the message, so a scale set from the float 0.1 prints as 0.1
            // and not as 0.10000000149011612.
            check(holds.valueOr(false), "the time scale is " + numberText(float(actual)));
            return {};
          },
          [&](const cmd::AssertObject& c) -> engine::Status {
            const engine::GameObject* o = world_.findByPath(c.path);
            switch (c.state) {
              case cmd::ObjectState::Exists:
                check(o != nullptr, "no object at " + quoted(c.path));
                break;
              case cmd::ObjectState::Missing:
                check(o == nullptr, "the object exists");
                break;
              case cmd::ObjectState::Active:
                check(o && o->activeInHierarchy(), o ? "it is inactive" : "no object at " + quoted(c.path));
                break;
              case cmd::ObjectState::Inactive:
                // A missing object fails here too: inactive means present but switched off, and
                // absence has its own state.
                check(o && !o->activeInHierarchy(), o ? "it is active" : "no object at " + quoted(c.path));
                break;
            }
            return {};
          },
          [&](const cmd::AssertLog& c) -> engine::Status {
            check(log_.seen(c.text) == c.present, c.present ? "no log line contains it" : "a log line contains it");
            return {};
          },
          [&](const cmd::ExpectLog& c) -> engine::Status {
            // Nothing is checked yet. The current log size is kept as the starting point for the
            // search that run() makes at the end.
            expectations_.push_back({line, c.text, log_.lines().size()});
            return {};
          },
          [&](const cmd::Call& c) { return call(c); },
          [&](const cmd::Echo& c) -> engine::Status {
            out_ << c.text << '\n';
            return {};
          },
          [&](const cmd::Quit&) -> engine::Status {
            // Only sets the flag; run() leaves its loop after this line and then checks the
            // expectations.
            quit_ = true;
            return {};
          },
      },
      command);
}

engine::Status ScriptRunner::runSeconds(double seconds) {
  // An advert holds game time; the run's clock goes on under it, as the
  // player's does, so a script can wait into an advert and see it.
  double passed = 0;
  // The small tolerance absorbs rounding in the sum. If each frame moved 0.1 s, ten of them would
  // add up to 0.9999999999999999, and without the tolerance "seconds 1" would run an eleventh
  // frame.
  for (int frames = 0; passed < seconds - 1e-9; ++frames) {
    // Checked before each frame, so a game whose time stands still ends in an error instead of an
    // endless loop.
    if (frames == kMaxFramesPerSecondsCommand)
      return engine::Error{"seconds: game time hardly moves (time scale " + std::to_string(world_.timeScale()) +
                           "); use frames while the game is paused"};
    const double before = world_.time().time;
    if (!frame()) break;
    // Normally counts how far game time moved, so a time scale of 0.5 takes twice as many frames.
    // While time is held that difference would add nothing, so the unscaled frame time is counted
    // instead.
    passed += world_.timeHeld() ? double(world_.time().unscaledDeltaTime) : world_.time().time - before;
  }
  return {};
}

bool ScriptRunner::advertShowing() const { return world_.services().get<engine::AdServices>().showing(); }

// Presses the Button directly, with no pixel hit-test, so another element drawn over it does not
// stop the click. The checks stand in for what a player would need, and each gives its own reason.
// No frame is run here.
engine::Status ScriptRunner::click(const std::string& path) {
  const std::string what = "click " + path + ": ";
  engine::GameObject* o = world_.findByPath(path);
  if (!o) return engine::Error{what + "no such object"};
  if (!o->activeInHierarchy()) return engine::Error{what + "the object is inactive"};
  engine::Button* button = o->getComponent<engine::Button>();
  if (!button) return engine::Error{what + "the object has no Button"};
  if (!button->enabled()) return engine::Error{what + "the Button is disabled"};
  if (!button->interactable) return engine::Error{what + "the Button is not interactable"};
  if (advertShowing()) return engine::Error{what + kAdvertCovers};
  engine::Canvas* canvas = engine::canvasOf(*o);
  if (!canvas) return engine::Error{what + "the Button is not under a Canvas"};
  if (!canvas->enabled())
    return engine::Error{what + "its Canvas " + quoted(canvas->gameObject().path()) + " is disabled"};
  button->click();
  return {};
}

// A click that reaches no button is not an error: the printed line tells where it went, and the
// script goes on.
engine::Status ScriptRunner::clickAt(const cmd::ClickAt& at) {
  engine::ClickResult reached;
  if (screen_) {
    reached = screen_->clickAt(at.x, at.y);
  } else if (world_.services().get<engine::AdServices>().showing()) {
    reached.takenBy = "advert";  // it covers the screen, as in the window
  } else {
    // Headless: the reference screen's own hit-test, as the window would do it.
    engine::UiScaler screen = engine::UiScaler::forWindow(float(kScreenWidth), float(kScreenHeight));
    engine::Vec2 point = screen.toReference({at.x, at.y});
    // The UI is collected for the scaler's canvas size, so the layout and the converted point are
    // in the same units.
    if (engine::Button* button = engine::buttonAt(engine::collectUi(world_, screen.canvasSize), point)) {
      reached.button = button->gameObject().path();
      button->click();
    }
  }
  out_ << "click-at: " << numberText(at.x) << ' ' << numberText(at.y) << " -> " << reached.text() << '\n';
  return {};
}

engine::Status ScriptRunner::screenshot(const cmd::Screenshot& shot) {
  // Succeeds without a window, so the same script can run both headless and windowed.
  if (!screen_) {
    out_ << "screenshot: " << shot.file << " skipped (no window)\n";
    return {};
  }
  engine::Status saved = screen_->screenshot(shot.file);
  if (!saved) return engine::Error{"screenshot " + shot.file + ": " + saved.error()};
  return {};
}

engine::Status ScriptRunner::call(const cmd::Call& c) {
  const std::string what = "call " + c.path + " " + c.component + " " + c.operation + ": ";
  engine::GameObject* o = world_.findByPath(c.path);
  if (!o) return engine::Error{what + "no such object"};
  engine::CallArg arg;
  // GameObject is a pseudo component, handled before the component lookup; its one operation
  // always needs true or false.
  if (c.component == "GameObject") {
    if (c.operation != "SetActive") return engine::Error{what + "GameObject offers only SetActive"};
    if (engine::Status e = readArg(engine::ArgKind::Bool, c.arg, arg); !e) return engine::Error{what + e.error()};
    o->setActive(arg.b);
    return {};
  }
  engine::Component* component = o->getComponent(c.component);
  if (!component) return engine::Error{what + "the object has no " + c.component};
  const engine::TypeInfo* type = component->typeInfo();
  // A component without type information leaves op null and so shares the error below, which then
  // lists "none".
  const engine::OperationInfo* op = type ? type->operation(c.operation) : nullptr;
  if (!op)
    return engine::Error{what + "no such operation (" + c.component + " offers " +
                         (type ? operationNames(*type) : "none") + ")"};
  // The argument is parsed in full before invoke, so a bad one never reaches the operation.
  if (engine::Status e = readArg(op->arg, c.arg, arg); !e) return engine::Error{what + c.operation + " " + e.error()};
  op->invoke(*component, arg);
  return {};
}

}  // namespace cli

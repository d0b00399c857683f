#pragma once
// Carries out a parsed Script on a running World, frame by frame.
//
// Frames are 1/60 s of real time (scaled by the time scale for game time).
// Input from `key`, `button` and `axis` is fed before the next frame; a
// `press` is down for exactly one frame. Keys go through the window's key
// bindings (input_mapper.h), so `key down W` walks the animal as W does in
// the window; buttons and axes are fed to the game's input by name. A run
// stops early when the game asks to quit.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "log_tap.h"
#include "platform/base/status.h"
#include "platform/controls/input_mapper.h"
#include "platform/interface/ui_layout.h"
#include "script.h"

namespace engine {
class World;
}

namespace cli {

/// The screen a script's `click-at` and `screenshot` reach. Windowed runs
/// hand in the window client; without one, clicks are hit-tested on the
/// interface laid out on the 1280 x 720 reference screen and screenshots are
/// skipped.
class ScriptScreen {
 public:
  virtual ~ScriptScreen() = default;
  /// A mouse press and release at pixel (x, y) (origin top-left); what it reached.
  virtual engine::ClickResult clickAt(float x, float y) = 0;
  /// Saves the picture on screen as a PNG.
  virtual engine::Status screenshot(const std::string& file) = 0;
  /// A key going down or up on the screen's own keyboard path (an advert
  /// on screen takes it, as in the interactive window).
  virtual void key(const std::string& name, bool down) = 0;
  /// Hands the frame's input to the game, as the window does before each frame.
  virtual void feedInput() = 0;
};

/// How a script run ended.
struct ScriptOutcome {
  enum class Kind {
    Finished,      // every line ran
    Quit,          // `quit`, or the game asked to quit
    AssertFailed,  // exit status 1
    Error,         // a line could not be carried out; exit status 2
  };
  Kind kind = Kind::Finished;
  int line = 0;         // the line that failed or quit
  std::string message;  // what went wrong
  /// 0 for Finished and Quit, 1 for AssertFailed, 2 for Error.
  int exitCode() const;
  /// Ok for a run that ended well (Finished, Quit); else the error
  /// "FILE:LINE: error: ..." or "FILE:LINE: assert failed: ..." for the script `file`.
  engine::Status status(const std::string& file) const;
};

/// Real seconds of one headless frame.
inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

class ScriptRunner {
 public:
  /// Runs on `world`; `log` must keep lines (assert log, expect-log); `out`
  /// receives dump, prefs get and echo output.
  ScriptRunner(engine::World& world, const LogTap& log, std::ostream& out);

  /// Runs every line of `script` in order.
  ScriptOutcome run(const Script& script);

  /// Runs one frame and ends one-frame presses; false once the game asked to quit.
  bool frame();
  /// Runs frames until `seconds` have passed or the game asks to quit: game
  /// time, and while an advert holds the game still, the real time it stays
  /// on screen (what a player waiting that long sees). An error says why it
  /// gave up (time hardly moving).
  engine::Status runSeconds(double seconds);
  /// Called after every frame (the demo's reports).
  void onFrame(std::function<void()> observer) { onFrame_ = std::move(observer); }
  /// Sends `click-at` and `screenshot` to `screen` (null: the headless defaults).
  void useScreen(ScriptScreen* screen) { screen_ = screen; }
  /// The key bindings `key` goes through (the defaults until set).
  void useBindings(engine::KeyBindings bindings) { keys_.setBindings(std::move(bindings)); }

 private:
  struct Expectation {
    int line;
    std::string text;
    size_t fromLine;  // log lines before the expect-log do not count
  };
  // Each gives an error when the line could not be carried out; an assert
  // that does not hold sets failed_.
  engine::Status execute(const Command& command, int line);
  engine::Status click(const std::string& path);
  /// True while an advert is on screen: no press of the player reaches the game.
  bool advertShowing() const;
  engine::Status clickAt(const cmd::ClickAt& at);
  engine::Status screenshot(const cmd::Screenshot& shot);
  engine::Status call(const cmd::Call& call);
  void check(bool holds, std::string why);

  engine::World& world_;
  const LogTap& log_;
  std::ostream& out_;
  std::function<void()> onFrame_;
  ScriptScreen* screen_ = nullptr;
  engine::InputMapper keys_;
  std::vector<std::string> tappedButtons_;
  std::vector<Expectation> expectations_;
  bool quit_ = false;
  bool failed_ = false;
  std::string failure_;
};

}  // namespace cli

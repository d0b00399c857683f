#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "../../app/script_runner.h"
#include "platform/ad_services/ads.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "script_probe.h"
#include "support/found.h"
#include "support/status_checks.h"

using namespace cli;
using Kind = ScriptOutcome::Kind;

namespace {

const std::string kBuildList = std::string(PREDATOR_TEST_FIXTURES "/app/assets/scenes/build.json");

class ScriptRun : public ::testing::Test {
 protected:
  // The build list comes first because loadSceneNow finds "Probe" by its name in it. A failed
  // ASSERT here makes gtest skip the test body, so no test runs on a half-built world.
  void SetUp() override {
    ASSERT_TRUE(world.loadBuildList(kBuildList));
    ASSERT_TRUE(succeeded(world.loadSceneNow("Probe")));
  }

  /// Parses and runs `text` on the fixture world.
  ScriptOutcome run(const std::string& text) {
    // A script that does not parse is reported but still goes to the runner, since ASSERT cannot
    // be used in a function that returns a value.
    ParseResult parsed = parseScript(text);
    EXPECT_TRUE(parsed.ok()) << text << ": " << (parsed.error ? parsed.error->message : "");
    // The runner lives for one script only; what it prints is appended to the shared stream, after
    // the text of earlier runs.
    ScriptRunner runner(world, tap, out);
    return runner.run(parsed.script);
  }

  // Looks the object up again on each call. A load replaces the scene's objects, so a reference
  // kept from before a run may no longer be valid after it.
  engine::GameObject& object(const std::string& path) { return found(world.findByPath(path), "object " + path); }
  ScriptProbe& probe() { return found(object("Probe").getComponent<ScriptProbe>(), "ScriptProbe on Probe"); }

  engine::World world;
  LogTap tap{nullptr, /*keep=*/true};
  std::ostringstream out;
};

// Input lines take effect in the frame that follows them, and the probe counts in how many frames
// it saw the key go down and in how many it was held.
TEST_F(ScriptRun, KeysAndButtonsAreFedBeforeTheNextFrameAndPressLastsOneFrame) {
  struct Case {
    std::string script;
    int kDown, kHeld;
  };
  // With "key down K", three frames, "key up K" and two more frames, the key goes down once and is
  // held for the first three frames, giving 1 and 3. Two presses before the same frame merge into
  // one.
  const Case cases[] = {
      {"frames 2", 0, 0},
      {"key press K\nframes 3", 1, 1},
      {"key press K\nkey press K\nframes 3", 1, 1},
      {"key down K\nframes 3\nkey up K\nframes 2", 1, 3},
      {"key down K\nkey up K\nframes 2", 1, 1},  // a tap shorter than a frame is held for that frame
  };
  for (const Case& c : cases) {
    // The load gives a new probe with its counters at zero; without it each case would add to the
    // counts of the one before.
    ASSERT_EQ(run("load! Probe\n" + c.script).kind, Kind::Finished) << c.script;
    EXPECT_EQ(probe().kDownFrames, c.kDown) << c.script;
    EXPECT_EQ(probe().kHeldFrames, c.kHeld) << c.script;
  }
  // The button press is over after the first frame, while the axis value is still there in the
  // second.
  ASSERT_EQ(run("load! Probe\nbutton press Jump\naxis Horizontal -0.5\nframes 2").kind, Kind::Finished);
  EXPECT_EQ(probe().jumpDownFrames, 1);
  EXPECT_EQ(probe().jumpHeldFrames, 1);
  EXPECT_FLOAT_EQ(probe().lastHorizontal, -0.5f);
  ASSERT_EQ(run("load! Probe\nbutton down Jump\nframes 2\nbutton up Jump\nframes 1").kind, Kind::Finished);
  EXPECT_EQ(probe().jumpHeldFrames, 2);
}

// A plain load is only queued: the old scene still answers the asserts on the following lines, and
// the new one has replaced it after one frame. With load! the very next line sees the new scene.
TEST_F(ScriptRun, LoadWaitsForTheEndOfTheNextFrameAndLoadNowDoesNot) {
  EXPECT_EQ(run("load Second\nassert scene == Probe\nassert exists Probe\nframes 1\n"
                "assert scene == Second\nassert missing Probe\nassert exists Marker")
                .kind,
            Kind::Finished);
  EXPECT_EQ(run("load! Probe\nassert scene == Probe\nassert exists Probe").kind, Kind::Finished);

  ScriptOutcome unknown = run("frames 1\nload Nowhere");
  EXPECT_EQ(unknown.kind, Kind::Error);
  EXPECT_EQ(unknown.line, 2);
  EXPECT_NE(unknown.message.find("build list"), std::string::npos) << unknown.message;

  // A scene that is listed but cannot be loaded names its file in the error, and the scene that
  // was active before stays active.
  ScriptOutcome broken = run("load! Broken");
  EXPECT_EQ(broken.kind, Kind::Error);
  EXPECT_NE(broken.message.find("broken.json"), std::string::npos) << broken.message;
  EXPECT_EQ(world.activeSceneName(), "Probe");
}

TEST_F(ScriptRun, ClickPressesOnlyAButtonAPlayerCouldPress) {
  struct Case {
    std::string path;
    // Otherwise a part of the message the click must fail with.
    std::string error;  // "" = the click goes through
  };
  const Case cases[] = {
      {"Canvas/Play", ""},
      {"Canvas/Locked", "not interactable"},
      {"Canvas/Off", "the Button is disabled"},
      {"Canvas/Hidden", "the object is inactive"},
      {"Canvas/Label", "has no Button"},
      {"Closed/Go", "its Canvas \"Closed\" is disabled"},
      {"Loose", "not under a Canvas"},
      {"Canvas/Nope", "no such object"},
  };
  for (const Case& c : cases) {
    // Reloading makes Canvas/Panel inactive again. The first case opens it, so without the load
    // the checks that a refused click left it closed would fail.
    ScriptOutcome o = run("load! Probe\nclick " + c.path);
    if (c.error.empty()) {
      EXPECT_EQ(o.kind, Kind::Finished) << c.path << ": " << o.message;
      EXPECT_TRUE(object("Canvas/Panel").activeSelf()) << "the click's event did not run";
    } else {
      EXPECT_EQ(o.kind, Kind::Error) << c.path;
      EXPECT_EQ(o.line, 2) << c.path;
      EXPECT_NE(o.message.find(c.error), std::string::npos) << c.path << ": " << o.message;
      EXPECT_FALSE(object("Canvas/Panel").activeSelf()) << c.path;
    }
  }
}

TEST_F(ScriptRun, ClickAtHitTestsTheScreenAsAMouseWould) {
  // Pixels of the 1280 x 720 screen, origin top-left; the fixture's buttons
  // sit 100 units above the bottom edge.
  struct Case {
    // Kept as text because the same characters go into the script and are expected back in the
    // printed line.
    const char* at;
    const char* reached;
    bool opens;
  };
  // Canvas/Left covers 200 x 100 pixels from x 100 and y 520, so y 619 is its last row and x 100
  // its first column. One pixel further left, at x 99, nothing is reached.
  const Case cases[] = {
      {"200 570", "Canvas/Left", true},  // on the button's own label: still the button
      {"100 619", "Canvas/Left", true},  // its top-left corner pixel
      {"99 570", "(nothing)", false},
      {"600 570", "(nothing)", false},   // under a half-transparent image drawn over it
      {"1000 570", "(nothing)", false},  // not interactable
      {"640 100", "(nothing)", false},
  };
  for (const Case& c : cases) {
    // The check below compares the whole stream, so the line printed by the case before has to go
    // first.
    out.str("");
    ScriptOutcome o = run(std::string("load! Pointer\nclick-at ") + c.at);
    // A click-at that reaches nothing still finishes and prints "(nothing)", whereas click by path
    // ends in an error when it cannot press its button.
    ASSERT_EQ(o.kind, Kind::Finished) << c.at << ": " << o.message;
    EXPECT_EQ(out.str(), std::string("click-at: ") + c.at + " -> " + c.reached + "\n");
    EXPECT_EQ(object("Canvas/Panel").activeSelf(), c.opens) << c.at;
  }
}

TEST_F(ScriptRun, ClickAtOnAnAdvertOnScreenReachesNothingUnderIt) {
  engine::AdServices& adverts = world.services().get<engine::AdServices>();
  adverts.videos().initialize("game", false);
  // Frames are 1/60 second long, so 70 of them make about 1.17 seconds, enough to get past the
  // loading time.
  world.runFrames(70);  // the video loads in a real second
  ASSERT_TRUE(adverts.videos().isReady());
  adverts.videos().show(std::nullopt, {});
  // The advert belongs to the world's services and not to a scene, so it stays up across the load!
  // and still covers the new scene when the click comes.
  ASSERT_EQ(run("load! UnderAd\nclick-at 640 360").kind, Kind::Finished);
  EXPECT_EQ(out.str(), "click-at: 640 360 -> (advert)\n");
  EXPECT_FALSE(object("Canvas/Panel").activeSelf());
}

// Under an advert no press reaches the game, and a script's wait goes on
// while the advert holds game time, as a player's does.
TEST_F(ScriptRun, UnderAnAdvertPressesAreRefusedAndSecondsCountsItsTime) {
  engine::AdServices& adverts = world.services().get<engine::AdServices>();
  adverts.videos().initialize("game", false);
  world.runFrames(70);  // the video loads in a real second
  ASSERT_TRUE(adverts.videos().isReady());
  adverts.videos().show(std::nullopt, {});  // on screen three real seconds
  // Each way of pressing is tried by itself because the first error ends a script. The load!
  // before it is not refused; only the press is.
  for (const char* press : {"click Canvas/Left", "button press Jump", "axis Horizontal 1"}) {
    ScriptOutcome o = run(std::string("load! Pointer\n") + press);
    EXPECT_EQ(o.kind, Kind::Error) << press;
    EXPECT_NE(o.message.find("an advert covers the screen"), std::string::npos) << press << ": " << o.message;
  }
  const double gameTime = world.time().time;
  // Game time must be exactly what it was, not merely close: no part of these frames is added to
  // it while the advert is up.
  ASSERT_EQ(run("seconds 1").kind, Kind::Finished);
  EXPECT_TRUE(adverts.showing()) << "a second into a three-second video it is still up";
  EXPECT_DOUBLE_EQ(world.time().time, gameTime) << "and game time stood still under it";
  // With the second already waited this makes 3.5 seconds. The video ends at about 3, leaving
  // roughly half a second of running game time; asking for more than 0.4 leaves room for a few
  // frames at the change.
  ASSERT_EQ(run("seconds 2.5").kind, Kind::Finished);
  EXPECT_FALSE(adverts.showing());
  EXPECT_GT(world.time().time, gameTime + 0.4);
}

TEST_F(ScriptRun, DumpGivesWhereAnInterfaceElementIsOnTheScreen) {
  // The label fills its button, so both dumps must give the same rectangle, as x, y, width and
  // height.
  ASSERT_EQ(run("load! Pointer\ndump Canvas/Left\ndump Canvas/Left/Label").kind, Kind::Finished);
  std::istringstream lines(out.str());
  std::string left, label;
  std::getline(lines, left);
  std::getline(lines, label);
  // The first six characters are the "dump: " prefix, which is not part of the JSON.
  EXPECT_EQ(nlohmann::json::parse(left.substr(6))["screenRect"], nlohmann::json::parse("[100, 520, 200, 100]"));
  EXPECT_EQ(nlohmann::json::parse(label.substr(6))["screenRect"], nlohmann::json::parse("[100, 520, 200, 100]"));
  // Cleared so that the prefix of the next dump is again at the start of the text.
  out.str("");
  ASSERT_EQ(run("load! Probe\ndump Probe").kind, Kind::Finished);
  EXPECT_FALSE(nlohmann::json::parse(out.str().substr(6)).contains("screenRect")) << "not an interface element";
}

/// A window stand-in: records what reached it.
struct FakeScreen : ScriptScreen {
  std::vector<std::string> calls;
  // Handed back as it stands, so a test sets an Error here to make the runner's screenshot step
  // fail.
  engine::Status refuse;  // what a screenshot gives
  // Coordinates are cut to whole numbers to keep the recorded text simple. The answer names what
  // took the click, and the runner adds the parentheses when it prints "(advert)".
  engine::ClickResult clickAt(float x, float y) override {
    calls.push_back("click " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    return {.takenBy = "advert"};
  }
  engine::Status screenshot(const std::string& file) override {
    calls.push_back("shot " + file);
    return refuse;
  }
  void key(const std::string& name, bool down) override { calls.push_back("key " + name + (down ? " down" : " up")); }
  // Must be defined for the struct to be usable, but is not recorded, so calls holds only clicks,
  // screenshots and keys.
  void feedInput() override {}
};

TEST_F(ScriptRun, ScreenshotsScreenClicksAndKeysGoToTheWindowWhenThereIsOne) {
  // Without a window a screenshot is no error: the runner prints that it was skipped and the
  // script goes on.
  ASSERT_EQ(run("screenshot a.png").kind, Kind::Finished);
  EXPECT_EQ(out.str(), "screenshot: a.png skipped (no window)\n");

  FakeScreen screen;
  ParseResult parsed = parseScript("click-at 12 34\nkey press Escape\nscreenshot a.png\nscreenshot b.png\necho after");
  ASSERT_TRUE(parsed.ok());
  ScriptRunner runner(world, tap, out);
  // The runner is given a plain pointer; the screen is declared before the runner and so outlives
  // it.
  runner.useScreen(&screen);
  out.str("");
  screen.refuse = engine::Error{"the disk is full"};
  ScriptOutcome o = runner.run(parsed.script);
  EXPECT_EQ(o.kind, Kind::Error);
  EXPECT_EQ(o.line, 3);
  EXPECT_NE(o.message.find("a.png: the disk is full"), std::string::npos) << o.message;
  EXPECT_EQ(screen.calls, (std::vector<std::string>{"click 12,34", "key Escape down", "key Escape up", "shot a.png"}));
  EXPECT_EQ(out.str(), "click-at: 12 34 -> (advert)\n");
}

TEST_F(ScriptRun, DumpPrintsTheObjectAndItsReflectedFieldsAsOneJsonLine) {
  ASSERT_EQ(run("dump Probe\necho done").kind, Kind::Finished);
  std::string text = out.str();
  ASSERT_TRUE(text.starts_with("dump: ")) << text;
  // The newline ends the dump, so the JSON runs from character 6 for end - 6 characters, and what
  // follows must be the echo alone. This also shows that the dump takes a single line.
  size_t end = text.find('\n');
  EXPECT_EQ(text.substr(end + 1), "done\n");
  nlohmann::json dump = nlohmann::json::parse(text.substr(6, end - 6));
  EXPECT_EQ(dump["path"], "Probe");
  EXPECT_EQ(dump["tag"], "Untagged");
  EXPECT_EQ(dump["activeSelf"], true);
  EXPECT_EQ(dump["activeInHierarchy"], true);
  EXPECT_EQ(dump["position"], nlohmann::json::parse("[1, 2, 3]"));
  // The position is given on the object itself, so the probe is the only entry among the
  // components.
  ASSERT_EQ(dump["components"].size(), 1u);
  const nlohmann::json& c = dump["components"][0];
  EXPECT_EQ(c["type"], "ScriptProbe");
  EXPECT_EQ(c["enabled"], true);
  EXPECT_EQ(c["fields"]["label"], "probe");
  EXPECT_EQ(c["fields"]["list"], nlohmann::json::parse("[1, 2, 3]"));
  EXPECT_TRUE(c["fields"]["other"].is_null());
  // Floats print as the float they are, not as its widened double.
  EXPECT_NE(text.find("\"speed\":0.1}"), std::string::npos) << text;

  ScriptOutcome missing = run("dump Canvas/Nope");
  EXPECT_EQ(missing.kind, Kind::Error);
  EXPECT_NE(missing.message.find("Canvas/Nope"), std::string::npos);
}

TEST_F(ScriptRun, AssertsCompareReflectedValues) {
  struct Case {
    std::string script;
    bool holds;
    // Left out where only the failure itself matters.
    std::string why = "";  // part of the failure message
  };
  // Quotes around a string are optional, but case matters. Ordering operators take numbers only,
  // while == also compares text, lists, booleans and null. A path, component, field or index that
  // does not exist fails the assert rather than ending in a script error, and so does asking
  // whether a missing object is active or inactive. An inactive object still exists, and a child
  // of an inactive parent counts as inactive.
  const Case cases[] = {
      {"assert Probe.ScriptProbe.count == 0", true},
      {"assert Probe.ScriptProbe.count != 0", false, "actual value 0"},
      {"assert Probe.ScriptProbe.speed == 0.1", true},
      {"assert Probe.ScriptProbe.speed < 0.1", false, "actual value 0.1"},
      {"assert Probe.ScriptProbe.speed <= 0.1", true},
      {"assert Probe.ScriptProbe.speed > 0.09", true},
      {"assert Probe.ScriptProbe.label == probe", true},
      {"assert Probe.ScriptProbe.label == \"probe\"", true},
      {"assert Probe.ScriptProbe.label == Probe", false},
      {"assert Probe.ScriptProbe.label > 3", false, "compares numbers only"},
      {"call Probe ScriptProbe SetLabel 3\nassert Probe.ScriptProbe.label == 3", true},
      {"assert Probe.ScriptProbe.list == [1, 2, 3]", true},
      {"assert Probe.ScriptProbe.list == [1, 2]", false},
      {"assert Probe.ScriptProbe.list[2] == 3", true},
      {"assert Probe.ScriptProbe.list[3] == 3", false, "no element [3]"},
      {"assert Probe.ScriptProbe.other == null", true},
      {"assert Probe.ScriptProbe.enabled == true", true},
      {"assert Probe.ScriptProbe.nothing == 1", false, "fields: count, enabled, flag, label, list, other, speed"},
      {"assert Probe.Rigidbody.mass == 1", false, "has no Rigidbody"},
      {"assert Nope.ScriptProbe.count == 0", false, "no object at \"Nope\""},
      {"assert Probe.GameObject.position == [1, 2, 3]", true},
      {"assert Probe.GameObject.position[1] == 2", true},
      {"assert Canvas/Panel.GameObject.activeSelf == false", true},
      {"assert Canvas/Panel/Title.Text.text == Main Menu", true},
      {"assert Canvas/Play.Text.text != \"Play\"", false},
      {"assert scene == Probe", true},
      {"assert scene != Probe", false, "the active scene is \"Probe\""},
      {"assert active Canvas/Play", true},
      {"assert active Canvas/Panel", false, "inactive"},
      {"assert inactive Canvas/Panel/Title", true},
      {"assert active Nope", false, "no object"},
      {"assert inactive Nope", false, "no object"},
      {"assert exists Canvas/Hidden", true},
      {"assert missing Canvas/Hidden", false},
      {"assert missing Nope", true},
  };
  for (const Case& c : cases) {
    ScriptOutcome o = run("load! Probe\n" + c.script);
    // The assert is the last line: one line for load!, one for each newline inside the case, and
    // one for the assert itself. A case without a newline gives 1 + 0 + 1 = 2.
    int lastLine = 1 + int(std::count(c.script.begin(), c.script.end(), '\n')) + 1;
    if (c.holds) {
      EXPECT_EQ(o.kind, Kind::Finished) << c.script << ": " << o.message;
    } else {
      EXPECT_EQ(o.kind, Kind::AssertFailed) << c.script;
      EXPECT_EQ(o.line, lastLine) << c.script;
      EXPECT_NE(o.message.find(c.why), std::string::npos) << c.script << ": " << o.message;
    }
  }
}

TEST_F(ScriptRun, CallInvokesReflectedOperationsWithTypedArguments) {
  // The argument is converted to what the operation takes: 5 to an integer, the quoted words to
  // one string, true to a bool and 2.5 to a number. The speed starts at 0.1, so scaling it gives
  // 0.25.
  ASSERT_EQ(run("call Probe ScriptProbe Add 5\ncall Probe ScriptProbe SetLabel \"two words\"\n"
                "call Probe ScriptProbe SetFlag true\ncall Probe ScriptProbe Scale 2.5")
                .kind,
            Kind::Finished);
  EXPECT_EQ(probe().count, 5);
  EXPECT_EQ(probe().label, "two words");
  EXPECT_TRUE(probe().flag);
  EXPECT_FLOAT_EQ(probe().speed, 0.25f);
  // GameObject stands in the component's place to reach the object itself, and SetActive is the
  // one operation offered there.
  ASSERT_EQ(run("call Probe GameObject SetActive false").kind, Kind::Finished);
  EXPECT_FALSE(object("Probe").activeSelf());

  // A wrong operation is answered with the list of those on offer, so this table must follow when
  // the probe gains or loses one.
  const std::pair<std::string, std::string> errors[] = {
      {"call Probe ScriptProbe Add five", "expects an integer"},
      {"call Probe ScriptProbe Add", "needs an argument"},
      {"call Probe ScriptProbe Shout 1", "takes no argument"},
      {"call Probe ScriptProbe SetFlag yes", "true or false"},
      {"call Probe ScriptProbe Scale fast", "expects a number"},
      {"call Probe ScriptProbe Fly", "offers Add, SetLabel, SetFlag, Scale, Shout, QuitGame"},
      {"call Probe Rigidbody Add 1", "has no Rigidbody"},
      {"call Nope ScriptProbe Add 1", "no such object"},
      {"call Probe GameObject Destroy", "only SetActive"},
  };
  for (const auto& [script, error] : errors) {
    // The load! also brings back the probe that SetActive false switched off above.
    ScriptOutcome o = run("load! Probe\n" + script);
    EXPECT_EQ(o.kind, Kind::Error) << script;
    EXPECT_EQ(o.line, 2) << script;
    EXPECT_NE(o.message.find(error), std::string::npos) << script << ": " << o.message;
  }
}

TEST_F(ScriptRun, PrefsAreWrittenToTheStoreAndPrinted) {
  ASSERT_EQ(
      run("prefs set Coins 7\nprefs get Coins\nprefs get Gems\nassert prefs Coins == 7\nassert prefs Coins > 6").kind,
      Kind::Finished);
  EXPECT_EQ(out.str(), "Coins=7\nGems=\n");
  EXPECT_EQ(world.prefs().getInt("Coins"), 7);
  // A key that was not set is different from zero: get prints nothing after the equals sign, and
  // an assert on it fails even against 0.
  ScriptOutcome unset = run("assert prefs Gems == 0");
  EXPECT_EQ(unset.kind, Kind::AssertFailed);
  EXPECT_NE(unset.message.find("Gems is not set"), std::string::npos);
  EXPECT_EQ(run("assert prefs Coins < 7").kind, Kind::AssertFailed);
}

TEST_F(ScriptRun, LogChecksSeeTheLinesSoFarAndExpectLogWaitsForLaterOnes) {
  EXPECT_EQ(run("call Probe ScriptProbe Shout\nassert log contains shout probe\nassert log lacks K down").kind,
            Kind::Finished);
  EXPECT_EQ(run("assert log contains K down").kind, Kind::AssertFailed);
  // The expectation stays open while the following lines run, so the line the probe logs on seeing
  // the key in the frame still meets it.
  EXPECT_EQ(run("expect-log K down\nkey press K\nframes 1").kind, Kind::Finished);

  // Only the end of the script can tell that the line did not come, yet the failure is reported at
  // the expect-log line, 2, not at the last one.
  ScriptOutcome never = run("frames 1\nexpect-log never said\nframes 2");
  EXPECT_EQ(never.kind, Kind::AssertFailed);
  EXPECT_EQ(never.line, 2);
  EXPECT_NE(never.message.find("never said"), std::string::npos);
  // A line logged before the expectation does not meet it.
  EXPECT_EQ(run("call Probe ScriptProbe Shout\nexpect-log shout").kind, Kind::AssertFailed);
  // Quitting settles the open expectations too: a met one leaves the outcome as Quit, an unmet one
  // turns it into a failed assert.
  EXPECT_EQ(run("expect-log shout\ncall Probe ScriptProbe Shout\nquit").kind, Kind::Quit);
  EXPECT_EQ(run("expect-log nothing\nquit").kind, Kind::AssertFailed);
}

TEST_F(ScriptRun, QuitAndTheGamesOwnQuitEndTheRun) {
  // Nothing after quit runs, so the count stays 0, and a quit by script gives the exit code of
  // success.
  ScriptOutcome quit = run("frames 1\nquit\ncall Probe ScriptProbe Add 1");
  EXPECT_EQ(quit.kind, Kind::Quit);
  EXPECT_EQ(quit.exitCode(), 0);
  EXPECT_EQ(probe().count, 0);

  // The game's own quit is noticed after one frame, so the probe updates once more and the rest of
  // the hundred frames and the last call are dropped.
  int before = probe().updates;
  ScriptOutcome gameQuit = run("call Probe ScriptProbe QuitGame\nframes 100\ncall Probe ScriptProbe Add 1");
  EXPECT_EQ(gameQuit.kind, Kind::Quit);
  EXPECT_EQ(probe().updates, before + 1);
  EXPECT_EQ(probe().count, 0);
}

TEST_F(ScriptRun, SecondsCountGameTimeUnderTheTimeScale) {
  struct Case {
    std::string script;
    double gameSeconds;
    uint64_t frames;
  };
  // The scale changes how many frames a game second takes: at 2 each frame adds 2/60 second, so
  // one second needs 30 frames, and at 0.5 it needs 120. Waiting zero seconds adds no frame to the
  // three already run.
  const Case cases[] = {
      {"seconds 0.5", 0.5, 30},
      {"timescale 2\nseconds 1", 1.0, 30},
      {"timescale 0.5\nseconds 1", 1.0, 120},
      {"frames 3\nseconds 0", 3.0 / 60, 3},
  };
  for (const Case& c : cases) {
    // Time, frame count and time scale belong to the world and would carry over, so each case
    // starts with a new one.
    engine::World fresh;
    ParseResult parsed = parseScript(c.script);
    ASSERT_TRUE(parsed.ok());
    ScriptRunner runner(fresh, tap, out);
    ASSERT_EQ(runner.run(parsed.script).kind, Kind::Finished) << c.script;
    EXPECT_NEAR(fresh.time().time, c.gameSeconds, 1e-6) << c.script;
    EXPECT_EQ(fresh.time().frameCount, c.frames) << c.script;
  }
}

}  // namespace

// The main menu: its windows, links, audio switch, video bonus, the single
// registered menu, and the privacy-consent panel.
#include <gtest/gtest.h>

#include <optional>

#include "frontend/main_menu.h"
#include "frontend/outbound_links.h"
#include "frontend/privacy.h"
#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/input.h"
#include "platform/resources.h"
#include "platform/services/app_services.h"
#include "platform/services/services.h"
#include "platform/storage/preferences.h"
#include "platform/world.h"
#include "support/status_checks.h"

using namespace engine;

namespace {

// The links the shipped settings give.
OutboundLinks shippedLinks() {
  // A throwaway world reads the settings, so the tests compare against whatever links the assets
  // hold and need no change when a link does.
  World w;
  return outboundLinks(w);
}

// Gives each test its own world with the two switch sprites, and a builder for a menu made by hand
// instead of from a scene file. The builder takes the world as a parameter because several tests
// need a fresh one for each case.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.resources().addSprite({"on", {}, "ON", ""});
    w.resources().addSprite({"off", {}, "OFF", ""});
  }
  // Builds the menu the way the scene does: panels first, then the menu.
  MainMenu& makeMenu(World& world) {
    GameObject& canvas = world.createObject("MainMenuCanvas");
    // The panels start out active, so a window found closed later was closed by the menu itself.
    auto panel = [&](const char* name) { return world.createObject(name, &canvas).ref(); };
    ObjectRef mainPanel = panel("MainPanel"), rateWindow = panel("Rate"), exitWindow = panel("Exit");
    GameObject& sound = world.createObject("Sound", mainPanel.get());
    // Neither "on" nor "off", so a test that finds one of those names knows the menu put it there.
    sound.addComponent<Image>()->sprite = {"scene-picture"};
    Button* button = sound.addComponent<Button>();
    GameObject& score = world.createObject("Score", mainPanel.get());
    Text* text = score.addComponent<Text>();

    GameObject& holder = world.createObject("Menu", &canvas);
    holder.setActive(false);  // fields are set before the creation hook, as a scene load does
    MainMenu* menu = holder.addComponent<MainMenu>();
    menu->MainPanel = mainPanel;
    menu->Rate = rateWindow;
    menu->Exit = exitWindow;
    menu->volumeBtn = button;
    menu->Score = text;
    // Runs the creation hook with the fields filled in. The returned reference belongs to the
    // world and lasts only as long as the menu's object does.
    holder.setActive(true);
    return *menu;
  }

  World w;
};

}  // namespace

// No frame runs here, so the windows must already be closed by the creation hook and not by a
// later update.
TEST_F(MainMenuTest, CreationClosesBothWindows) {
  MainMenu& menu = makeMenu(w);
  EXPECT_FALSE(menu.Exit->activeSelf());
  EXPECT_FALSE(menu.Rate->activeSelf());
  EXPECT_TRUE(menu.MainPanel->activeSelf());
}

TEST_F(MainMenuTest, WindowPathsLeaveTheExpectedPanelsOpen) {
  struct Step {
    void (MainMenu::*op)();
    bool mainPanel, rate, exit;
  };
  struct Path {
    const char* name;
    std::vector<Step> steps;
  };
  // The paths pin down how the windows affect each other: opening the rating window leaves an open
  // exit window alone, Ratelater swaps the rating window for the exit window, and RateNow closes
  // both.
  const Path paths[] = {
      {"exit then no", {{&MainMenu::ExitWindow, true, false, true}, {&MainMenu::ExitNo, true, false, false}}},
      {"rate now", {{&MainMenu::rate, true, true, false}, {&MainMenu::RateNow, true, false, false}}},
      {"rate later opens exit", {{&MainMenu::rate, true, true, false}, {&MainMenu::Ratelater, true, false, true}}},
      {"rate now closes exit too",
       {{&MainMenu::ExitWindow, true, false, true},
        {&MainMenu::rate, true, true, true},
        {&MainMenu::RateNow, true, false, false}}},
  };
  for (const Path& p : paths) {
    // A new world for each path, so windows left open by one path cannot colour the next.
    World world;
    MainMenu& menu = makeMenu(world);
    menu.MainPanel->setActive(false);  // RateNow must bring it back
    for (size_t i = 0; i < p.steps.size(); ++i) {
      const Step& s = p.steps[i];
      (menu.*s.op)();
      if (s.op == &MainMenu::RateNow) {
        EXPECT_TRUE(menu.MainPanel->activeSelf()) << p.name;
      }
      EXPECT_EQ(menu.Rate->activeSelf(), s.rate) << p.name << " step " << i;
      EXPECT_EQ(menu.Exit->activeSelf(), s.exit) << p.name << " step " << i;
    }
  }
}

TEST_F(MainMenuTest, BackKeyOpensTheExitWindowAndYesQuits) {
  MainMenu& menu = makeMenu(w);
  // A frame without the key comes first, to show that the window opens because of the key and not
  // by itself.
  w.runFrame();
  EXPECT_FALSE(menu.Exit->activeSelf());
  w.input().pressKey("Escape");
  w.runFrame();
  EXPECT_TRUE(menu.Exit->activeSelf());
  // The back key only asks; quitting is requested by Exityes alone.
  EXPECT_FALSE(w.services().app().quitRequested());
  menu.Exityes();
  EXPECT_TRUE(w.services().app().quitRequested());
}

TEST_F(MainMenuTest, StoreAndDeveloperLinksComeFromTheSettings) {
  MainMenu& menu = makeMenu(w);
  menu.RateNow();
  menu.moregames();
  const auto& requests = w.services().app().linkRequests();
  // RateNow comes first and moregames second, and the checks below rely on that order.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, shippedLinks().storePage);
  EXPECT_EQ(requests[1].url, shippedLinks().developerPage);
  EXPECT_EQ(requests[0].outcome, LinkOutcome::Recorded) << "tests never launch a browser";
}

TEST_F(MainMenuTest, AudioSwitchFromHalfVolumeTurnsOffThenOn) {
  MainMenu& menu = makeMenu(w);
  Image* image = menu.volumeBtn->getComponent<Image>();
  EXPECT_EQ(image->sprite.name, "on") << "the switch shows the sound heard when the menu opens";
  w.audio().setListenerVolume(0.5f);
  // Started after the menu is built, so lines logged during creation stay out of the exact
  // comparisons below.
  LogCapture log;

  menu.triggerAudio();
  EXPECT_EQ(w.audio().listenerVolume(), 0);
  EXPECT_EQ(image->sprite.name, "off");
  EXPECT_EQ(log.lines, std::vector<std::string>{"Off"});

  // Switching back on goes to full volume: 0.5 became 0, and 0 becomes 1, not the earlier 0.5.
  menu.triggerAudio();
  EXPECT_EQ(w.audio().listenerVolume(), 1);
  EXPECT_EQ(image->sprite.name, "on");
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Off", "On"}));
}

TEST_F(MainMenuTest, AudioSwitchShowsTheSoundAsItIsWhenTheMenuOpens) {
  // Silenced in the scripted menu, the first flow's switch must not say ON.
  const struct {
    float volume;
    const char* sprite;
  } cases[] = {{1, "on"}, {0.5f, "on"}, {0, "off"}};
  for (const auto& c : cases) {
    World world;
    world.resources().addSprite({"on", {}, "ON", ""});
    world.resources().addSprite({"off", {}, "OFF", ""});
    // Has to come before makeMenu, because the picture is chosen while the menu is being created.
    // Half volume counts as on; of these cases only 0 gives "off".
    world.audio().setListenerVolume(c.volume);
    MainMenu& menu = makeMenu(world);
    EXPECT_EQ(menu.volumeBtn->getComponent<Image>()->sprite.name, c.sprite) << "volume " << c.volume;
  }
}

TEST_F(MainMenuTest, AudioSwitchWithoutItsSpriteSaysSoAndStillSwitches) {
  World bare;  // a resource store without "on" and "off"
  MainMenu& menu = makeMenu(bare);
  LogCapture log;
  // A missing sprite must not stop the switch: the volume still drops to 0 and "Off" is still
  // logged, while the picture is left empty.
  menu.triggerAudio();
  EXPECT_EQ(bare.audio().listenerVolume(), 0);
  EXPECT_TRUE(menu.volumeBtn->getComponent<Image>()->sprite.empty());
  EXPECT_TRUE(log.contains("no sprite \"off\" in the resource store"));
  EXPECT_TRUE(log.contains("Off"));
}

TEST_F(MainMenuTest, EachVideoBonusAddsFiveHundredAndShowsTheTotal) {
  MainMenu& menu = makeMenu(w);
  // Written after the menu exists, so the bonus has to read the stored score when it is given: 40
  // + 500 + 500 = 1040.
  EXPECT_TRUE(succeeded(w.prefs().setInt("PlayerScore", 40)));
  menu.ifVideoWatched();
  menu.ifVideoWatched();
  EXPECT_EQ(w.prefs().getInt("PlayerScore"), 1040);
  EXPECT_EQ(menu.Score->text, "1040");
  EXPECT_EQ(w.prefs().getInt("TotalScore", -1), -1) << "the store's coins are another balance";

  // Adding 500 would give 2147484100, which is 453 above the largest 32-bit int, so the sum has to
  // stop at 2147483647.
  EXPECT_TRUE(succeeded(w.prefs().setInt("PlayerScore", 2147483600)));
  menu.ifVideoWatched();
  EXPECT_EQ(w.prefs().getInt("PlayerScore"), 2147483647) << "a huge stored score does not wrap around";
}

TEST_F(MainMenuTest, ASecondLiveMenuLeavesTheFirstRegisteredAndTimeAlone) {
  MainMenu& first = makeMenu(w);
  EXPECT_EQ(MainMenu::instance.get(), &first);
  // Far from the 1 that a registering menu sets, so an unchanged scale shows that the second menu
  // did not touch it.
  w.setTimeScale(0.0003f);
  MainMenu& second = makeMenu(w);
  EXPECT_EQ(MainMenu::instance.get(), &first);
  EXPECT_FLOAT_EQ(w.timeScale(), 0.0003f);
  EXPECT_FALSE(second.Exit->activeSelf()) << "its own windows still close";

  // Its per-frame work still applies.
  w.destroyImmediate(*first.gameObject().transform().parent());
  // The first menu went with its canvas, so the second is the one left to turn the screen back to
  // landscape. It still does not take the free place, as the empty instance after this frame
  // shows.
  w.services().app().setOrientation(ScreenOrientation::Portrait);
  w.runFrame();
  EXPECT_EQ(w.services().app().orientation(), ScreenOrientation::Landscape);
  EXPECT_FALSE(MainMenu::instance) << "a destroyed menu counts as none";

  // Re-entering the menu registers the new one and resets time.
  MainMenu& third = makeMenu(w);
  // The place is empty by now, so a newly created menu takes it and the scale goes from 0.0003
  // back to 1.
  EXPECT_EQ(MainMenu::instance.get(), &third);
  EXPECT_FLOAT_EQ(w.timeScale(), 1);
}

// ---- privacy panel -----------------------------------------------------------

namespace {

// Starts a menu scene with the consent panel in `world`; returns whether it shows.
bool panelShownAtLaunch(World& world, privacy** out = nullptr) {
  // The panel starts active and is handed over before the first frame, the point at which the
  // stored consent decides whether it stays. `out` is optional, for tests that go on to use the
  // component.
  GameObject& panel = world.createObject("PrivacyPanel");
  GameObject& holder = world.createObject("Privacy");
  auto* p = holder.addComponent<privacy>();
  p->priv_Policy = panel.ref();
  world.runFrame();
  if (out) *out = p;
  return panel.activeSelf();
}

}  // namespace

TEST(Privacy, PanelShowsOnlyForPolicyOneOrAbsent) {
  struct Case {
    std::optional<int> stored;
    bool shown;
  };
  // `nullopt` writes no key at all, as on a fresh install. The 7 shows that an unknown value keeps
  // the panel hidden just as 2 does.
  for (Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{7, false}}) {
    World w;
    if (c.stored) {
      EXPECT_TRUE(succeeded(w.prefs().setInt("Policy", *c.stored)));
    }
    EXPECT_EQ(panelShownAtLaunch(w), c.shown) << "Policy " << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST(Privacy, AgreeStoresConsentForTheNextLaunchButLeavesThePanelUp) {
  World w;
  privacy* p = nullptr;
  ASSERT_TRUE(panelShownAtLaunch(w, &p));
  p->Agree();
  EXPECT_EQ(w.prefs().getInt("Policy"), 2);
  EXPECT_TRUE(p->priv_Policy->activeSelf()) << "the agree control in the scene hides it";
  // Shares the services of `w` but none of its objects, so the stored 2 carries over as it would
  // between two launches.
  World next(w.sharedServices());
  EXPECT_FALSE(panelShownAtLaunch(next)) << "the next launch keeps it hidden";
}

TEST(Privacy, PolicyLinkAndQuit) {
  World w;
  // Neither a panel nor a frame is set up: the link and the quit request have to work without
  // them.
  privacy* p = w.createObject("Privacy").addComponent<privacy>();
  p->link();
  ASSERT_EQ(w.services().app().linkRequests().size(), 1u);
  EXPECT_EQ(w.services().app().linkRequests()[0].url, shippedLinks().privacyPage);
  p->Exit();
  EXPECT_TRUE(w.services().app().quitRequested());
}

// The interface as the device needs it: a web page cannot quit, so the
// buttons that would are hidden there (and only there); a player on a touch
// screen reads hints about the stick, also when touch begins mid-scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/interface/device_variant.h"
#include "support/shipped_game.h"

namespace {

class Device : public ShippedGameTest {};

TEST_F(Device, TheButtonsThatQuitAreHiddenInTheBrowserOnly) {
  const std::vector<std::string> quitting = {"MainMenuCanvas/MainPanel/Exit", "MainMenuDialogs/Exit/Box/Yes",
                                             "MainMenuDialogs/PrivacyPanel/Box/Quit"};
  for (bool browser : {false, true}) {
    SCOPED_TRACE(browser ? "in the browser" : "on the desktop");
    w.services().app().setInBrowser(browser);
    w.loadScene("MainMenu");
    w.runFrame();
    // The exit dialog is closed at first: open it as the Escape key does.
    w.findByPath("MainMenuDialogs/Exit")->setActive(true);
    w.runFrame();
    for (const std::string& path : quitting) EXPECT_EQ(onScreen(path), !browser) << path;
    EXPECT_TRUE(onScreen("MainMenuDialogs/PrivacyPanel/Box/Agree")) << "the consent can still be given";
  }
}

TEST_F(Device, AHintSpeaksOfTouchOnceThePlayerPlaysByTouch) {
  engine::GameObject& hint = w.createObject("Hint");
  auto* text = hint.addComponent<engine::Text>();
  text->text = "Move: W A S D";
  hint.addComponent<engine::DeviceVariant>()->touchText = "Drag the stick to move";
  struct Step {
    bool byTouch;
    const char* shown;
  };
  // Touch may start after the scene, and a test (or a mouse) may turn it off.
  for (Step step : {Step{false, "Move: W A S D"}, Step{true, "Drag the stick to move"}, Step{false, "Move: W A S D"}}) {
    w.services().app().setPlaysByTouch(step.byTouch);
    w.runFrame();
    EXPECT_EQ(text->text, step.shown) << "by touch " << step.byTouch;
  }
}

}  // namespace

// The interface as the device needs it: a web page cannot quit, so the
// buttons that would are hidden there (and only there); a player on a touch
// screen reads hints about the stick, also when touch begins mid-scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interface/device_variant.h"
#include "platform/services/app_services.h"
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

TEST_F(Device, ByTouchAnElementTakesItsTouchPlaceAndTheKeyBindingsGo) {
  engine::GameObject& box = w.createObject("Box");
  auto* rect = box.addComponent<engine::RectTransform>();
  rect->anchoredPosition = {10, 20};
  rect->sizeDelta = {100, 50};
  auto* variant = box.addComponent<engine::DeviceVariant>();
  variant->touchPlaced = true;
  variant->touchPosition = {-30, 40};
  variant->touchRectSize = {200, 96};
  variant->touchAnchored = true;
  variant->touchAnchorMin = variant->touchAnchorMax = {1, 0};
  engine::GameObject& keys = w.createObject("Keys");
  keys.addComponent<engine::DeviceVariant>()->hideOnTouch = true;
  struct Step {
    bool byTouch;
    engine::Vec2 position, size, anchor;
  };
  for (Step step : {Step{false, {10, 20}, {100, 50}, {0.5f, 0.5f}}, Step{true, {-30, 40}, {200, 96}, {1, 0}},
                    Step{false, {10, 20}, {100, 50}, {0.5f, 0.5f}}}) {
    w.services().app().setPlaysByTouch(step.byTouch);
    w.runFrame();
    SCOPED_TRACE(step.byTouch ? "by touch" : "by mouse");
    EXPECT_EQ(rect->anchoredPosition.x, step.position.x);
    EXPECT_EQ(rect->anchoredPosition.y, step.position.y);
    EXPECT_EQ(rect->sizeDelta.x, step.size.x);
    EXPECT_EQ(rect->sizeDelta.y, step.size.y);
    EXPECT_EQ(rect->anchorMin.x, step.anchor.x);
    EXPECT_EQ(rect->anchorMax.y, step.anchor.y);
  }
  w.services().app().setPlaysByTouch(true);
  w.runFrame();
  EXPECT_FALSE(keys.activeSelf()) << "a thumb has no keys to bind";
}

}  // namespace

#pragma once
// User-interface model: canvases, rectangles, images, texts and buttons.
// Layout follows anchors inside the parent rectangle; a canvas spans the
// screen at the reference size 1280 x 720 and is scaled to the window.
#include <string>

#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

inline constexpr float kUiReferenceWidth = 1280;
inline constexpr float kUiReferenceHeight = 720;

/// A root of interface elements; hidden while disabled.
class Canvas : public Component {
 public:
  static void reflect(TypeBuilder<Canvas>& t);
  int sortOrder = 0;
};

/// Rectangle of an interface element: anchors (0..1 of the parent, y up),
/// pivot, offset from the anchor point and size in reference pixels.
class RectTransform : public Component {
 public:
  static void reflect(TypeBuilder<RectTransform>& t);
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};
};

/// Screen rectangle in reference pixels, origin bottom-left.
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

/// The element's rectangle on a reference-size screen, from its RectTransform
/// chain (an object without one spans its parent).
UiRect screenRect(const GameObject& o);
/// The canvas an element belongs to, or null.
Canvas* canvasOf(const GameObject& o);
/// True when the element is drawn: active, its canvas enabled.
bool uiVisible(const GameObject& o);

enum class FillMethod { Horizontal, Vertical, Radial };

class Image : public Component {
 public:
  static void reflect(TypeBuilder<Image>& t);
  SpriteRef sprite;
  Color color;
  bool filled = false;
  int fillMethod = 0;  // FillMethod
  /// Share of the image drawn, always within 0..1.
  float fillAmount() const { return fillAmount_ < 0 ? 0 : (fillAmount_ > 1 ? 1 : fillAmount_); }
  void setFillAmount(float amount);

 private:
  float fillAmount_ = 1;
  void setSprite(const SpriteRef& s) { sprite = s; }
};

class Text : public Component {
 public:
  static void reflect(TypeBuilder<Text>& t);
  std::string text;
  int fontSize = 28;
  Color color;
  int alignment = 1;  // 0 left, 1 centre, 2 right
  void setText(std::string s) { text = std::move(s); }
};

class Button : public Component {
 public:
  static void reflect(TypeBuilder<Button>& t);
  bool interactable = true;
  EventList onClick;
  /// Presses the button: runs onClick when active, enabled and interactable.
  /// Returns whether it ran.
  bool click();
  void clickOp() { click(); }
};

/// An on-off switch (control scheme ticks and the like).
class Toggle : public Component {
 public:
  static void reflect(TypeBuilder<Toggle>& t);
  bool isOn = false;
  bool interactable = true;
  EventList onValueChanged;
  void setIsOn(bool on);
};

}  // namespace engine

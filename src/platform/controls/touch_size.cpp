/*
 * Resizes the touch controls about their centres, with a least size, and moves them back inside
 * the canvas.
 */
#include "platform/controls/touch_size.h"

#include <algorithm>

namespace engine {

namespace {

UiRect scaled(UiRect r, float size, Vec2 canvas, float least) {
  if (r.w <= 0 || r.h <= 0) return r;
  // The shorter side sets the floor: 110 by 110 at 0.5 with `least` 88 uses 0.8 instead.
  size = std::max(size, least / std::min(r.w, r.h));
  float w = r.w * size, h = r.h * size;
  // The inner max keeps clamp's upper bound from falling below 0 when the control is wider than
  // the canvas.
  float x = std::clamp(r.x + (r.w - w) / 2, 0.0f, std::max(0.0f, canvas.x - w));
  float y = std::clamp(r.y + (r.h - h) / 2, 0.0f, std::max(0.0f, canvas.y - h));
  return {x, y, w, h};
}

}  // namespace

TouchLayout scaledTouchLayout(TouchLayout t, float size, Vec2 canvas, float least) {
  if (size <= 0) size = 1;
  // Controls the scene draws itself keep the scene's size: the picture and
  // what answers must stay one.
  if (!t.stickFromScene) {
    UiRect stick =
        scaled({t.stickCentre.x - t.stickRadius, t.stickCentre.y - t.stickRadius, 2 * t.stickRadius, 2 * t.stickRadius},
               size, canvas, least);
    t.stickRadius = stick.w / 2;
    t.stickCentre = {stick.x + stick.w / 2, stick.y + stick.h / 2};
  }
  if (!t.attackFromScene) t.attack = scaled(t.attack, size, canvas, least);
  t.jump = scaled(t.jump, size, canvas, least);
  t.run = scaled(t.run, size, canvas, least);
  return t;
}

}  // namespace engine

/*
 * Turns each enabled controller with a follow target into a rectangle, an arrow heading and a list
 * of placed icons. The host element is looked for from the most specific place to the least, and
 * the layout of the one found gives the rectangle. Blip positions are then scaled from the map's
 * unit range to that rectangle.
 */
#include "platform/interface/minimap_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/cameras/camera_math.h"
#include "platform/interface/ui_layout.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/world.h"

namespace engine {

namespace {

constexpr float kCornerSize = 220;
constexpr float kCornerMargin = 24;
constexpr const char* kMapNames[] = {"Minimap", "MiniMap", "Map", "MapFrame"};

bool isInterfaceElement(const GameObject& o) { return o.getComponent<RectTransform>() && canvasOf(o); }

/// First interface element called `name` at or below `o`, depth first.
const GameObject* findElement(const GameObject& o, std::string_view name) {
  if (o.name() == name && isInterfaceElement(o)) return &o;
  for (const GameObject* child : o.transform().children())
    if (const GameObject* hit = findElement(*child, name)) return hit;
  return nullptr;
}

bool namesAMap(std::string name) {
  // tolower is undefined for negative values, which a plain char may hold for non-ASCII bytes.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name.find("map") != std::string::npos;
}

/// First interface element below a canvas whose name says it holds the map.
const GameObject* elementOfMapCanvas(const World& world) {
  for (Canvas* c : world.findObjectsOfType<Canvas>(true)) {
    if (!namesAMap(c->gameObject().name())) continue;
    for (const GameObject* child : c->gameObject().transform().children())
      if (isInterfaceElement(*child)) return child;
  }
  return nullptr;
}

}  // namespace

std::vector<MinimapView> minimapViews(const World& world, Vec2 canvas) {
  std::vector<MinimapView> out;
  for (MinimapController* c : world.findObjectsOfType<MinimapController>()) {
    if (!c->enabled() || !c->followTarget()) continue;
    const GameObject* host = isInterfaceElement(c->gameObject()) ? &c->gameObject() : nullptr;
    // Names rank above canvases: every canvas is searched for "Minimap" before any is searched for
    // "MiniMap".
    for (const char* name : kMapNames) {
      if (host) break;
      for (Canvas* root : world.findObjectsOfType<Canvas>(true))
        if ((host = findElement(root->gameObject(), name))) break;
    }
    if (!host) host = elementOfMapCanvas(world);
    MinimapView v;
    if (host) {
      // A hidden host drops the map altogether; it must not fall through to the corner, or hiding
      // the element would only move the map.
      if (!uiVisible(*host)) continue;
      v.rect = layoutRect(*host, canvas);
      v.host = host;
    } else {
      // On a 1920 x 1080 canvas this is x = 1920 - 24 - 220 = 1676 and y = 1080 - 24 - 220 = 836.
      v.rect = {canvas.x - kCornerMargin - kCornerSize, canvas.y - kCornerMargin - kCornerSize, kCornerSize,
                kCornerSize};
    }
    float radius = std::min(v.rect.w, v.rect.h) / 2;
    Vec2 mid{v.rect.x + v.rect.w / 2, v.rect.y + v.rect.h / 2};
    v.arrowDegrees = c->rotateWithTarget ? 0 : headingOf(c->followTarget()->transform());
    for (const MinimapBlip& b : c->blips()) {
      Color color = b.color;
      color.a *= b.opacity;
      float size = std::max(4.0f, b.size);
      // Half the icon is taken off so that it stays inside the disc: with radius 110 and size 20
      // the reach is 100, and a blip at (1, 0) touches the rim with its outer edge.
      float reach = radius - size / 2;
      v.icons.push_back({{mid.x + b.position.x * reach, mid.y + b.position.y * reach}, size, color, b.icon, b.onRim});
    }
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace engine

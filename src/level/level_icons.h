#pragma once
// Copies of the level-icon template, as the progress component builds them
// for the level list: each copy is made at the template's own placement,
// attached under its container keeping that placement, scaled, and named
// with its level number (the name is how the icon knows its level).
#include "platform/reflection.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

/// Icon scale of the zig-zag layout, and of the list layout.
inline constexpr float kZigzagIconScale = 0.7f;
inline constexpr float kListIconScale = 1.0f;

/// Copies `iconTemplate` for level `number` under `parent` (null = the root)
/// at `scale`; null (and a log line) when there is no template or the copy fails.
engine::GameObject* placeLevelIcon(engine::World& world, const engine::TemplateRef& iconTemplate,
                                   engine::GameObject* parent, float scale, int number);

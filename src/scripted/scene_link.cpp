/*
 * Lets a scene event load the scene named in a field, by registering `open` as an operation.
 */
#include "scripted/scene_link.h"

#include "platform/reflection.h"
#include "platform/world.h"

void SceneLink::reflect(engine::TypeBuilder<SceneLink>& t) {
  t.field("sceneName", &SceneLink::sceneName).operation("open", &SceneLink::open);
}

void SceneLink::open() { world().loadScene(sceneName); }

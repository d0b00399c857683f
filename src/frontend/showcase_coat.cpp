/*
 * Puts the coat texture on the mesh renderer of the component's own object once, in awake(), and
 * logs the object's name when none exists.
 */
#include "frontend/showcase_coat.h"

#include "platform/base/log.h"
#include "platform/components/render_model.h"
#include "platform/reflection.h"

void ShowcaseCoat::reflect(engine::TypeBuilder<ShowcaseCoat>& t) { t.field("coat", &ShowcaseCoat::coat); }

void ShowcaseCoat::awake() {
  if (auto* mesh = getComponent<engine::MeshRenderer>())
    mesh->material().mainTexture = coat;
  else
    engine::log("ShowcaseCoat on " + gameObject().name() + ": no MeshRenderer to dress");
}

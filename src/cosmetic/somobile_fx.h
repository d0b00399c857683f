#pragma once
// Small motion effects for interface pieces and props: a shared base that
// caches its transform and renderer, a constant move, a constant turn, and
// the end hook of a fly-out panel.
#include "platform/component.h"
#include "platform/components/render_model.h"
#include "platform/reflection_types.h"

namespace engine {
class Transform;
}

/// Caches its own transform and renderer when created. No virtual steps: each
/// effect adds its own.
class SOmobileFX_Abstract : public engine::Component {  // given
 public:
  /// The transform the effect moves (its own unless replaced).
  engine::Transform* singleTransform() const;
  void setSingleTransform(engine::Transform* t);
  /// The renderer on its object, or null.
  engine::MeshRenderer* singleRenderer() const { return _singleRenderer.get(); }
  void setSingleRenderer(engine::MeshRenderer* r) { _singleRenderer = r; }

  void awake() override;

 protected:
  // Kept as a handle to the transform's object, so a replaced transform that
  // is destroyed reads as none instead of dangling.
  engine::ObjectRef _singleTransform;
  engine::Ref<engine::MeshRenderer> _singleRenderer;
};

/// Moves along its own axes by `moveby` units per second.
class SOmobileFX_MoveBy : public SOmobileFX_Abstract {
 public:
  static void reflect(engine::TypeBuilder<SOmobileFX_MoveBy>& t);
  engine::Vec3 moveby{};
  void update() override;
};

/// Turns about its own axes by `rotation` degrees per second.
class SOmobileFX_Rotate : public SOmobileFX_Abstract {
 public:
  static void reflect(engine::TypeBuilder<SOmobileFX_Rotate>& t);
  engine::Vec3 rotation{};
  void update() override;
};

/// A panel that flies out: at the end of its flight it plays the clip of
/// `animatedObject` and removes itself two seconds later.
class SOMobileFXFlyOutGUI : public SOmobileFX_Abstract {  // given: capital M, unlike SOmobileFX_
 public:
  static void reflect(engine::TypeBuilder<SOMobileFXFlyOutGUI>& t);
  static constexpr float kRemoveAfterSeconds = 2;  // given
  /// The object whose clip plays when the fly-out ends.
  engine::ObjectRef animatedObject;
  /// End hook of the fly-out (its animation event or the scene calls it).
  void FlyOutEnded();
};

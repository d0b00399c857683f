#pragma once
// Data-only components: they let a scene keep particle and weapon parts next
// to the objects that own them. Nothing reads them.
#include <vector>

#include "platform/component.h"
#include "platform/components/render_model.h"
#include "platform/reflection_types.h"

class FXBlock : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<FXBlock>& t);
  std::vector<engine::TemplateRef> particleTemplates;
};

class FirearmInteract : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<FirearmInteract>& t);
  engine::Ref<engine::ParticleEffect> FxShells;
  engine::Ref<engine::ParticleEffect> FxMuzzle;
};

class MinigunInteract : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<MinigunInteract>& t);
  engine::ObjectRef Barrels;
  engine::Ref<engine::ParticleEffect> FxShells;
  engine::Ref<engine::ParticleEffect> FxMuzzle;
  float MaxSpinRate = 0;
  float SpinUpTime = 0;
};

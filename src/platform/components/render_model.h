#pragma once
// What the renderer draws, as scene data: meshes with materials, cameras and
// particle effects. Headless runs keep these as plain state.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/reflection_types.h"

namespace engine {

struct Material {
  Color color;
  TextureRef mainTexture;
};

/// A mesh from the model library (model_catalog.h and the models the game
/// adds: "box", "person", "wolf"...) drawn with its materials. Skinned meshes are the same component.
class MeshRenderer : public Component {
 public:
  static void reflect(TypeBuilder<MeshRenderer>& t);
  std::string mesh = "box";
  Color color;
  std::vector<Material> materials{Material{}};
  bool castShadows = true;
  /// The first material (created when the list is empty).
  Material& material();
};

/// The view the world is drawn from; the enabled camera with the highest depth wins.
class Camera : public Component {
 public:
  static void reflect(TypeBuilder<Camera>& t);
  float fieldOfView = 60;
  float nearClip = 0.1f;
  float farClip = 500;
  int depth = 0;
};

/// Particle burst or stream: "blood", "explosion", "fire", "splash"...
class ParticleEffect : public Component {
 public:
  static void reflect(TypeBuilder<ParticleEffect>& t);
  std::string effect = "blood";
  bool playOnAwake = true;
  bool looping = false;
  float duration = 1;
  void play();
  void stop() { playing_ = false; }
  bool isPlaying() const;
  void onEnable() override;
  double startedAt() const { return startedAt_; }

 private:
  bool playing_ = false;
  double startedAt_ = 0;
};

}  // namespace engine

/*
 * Exposes meshes, cameras and particle effects to reflection and keeps an effect's play state,
 * which is a flag and a start time checked against the game clock when asked.
 */
#include "platform/components/render_model.h"

#include "platform/reflection.h"
#include "platform/world.h"

namespace engine {

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& t) {
  t.field("mesh", &MeshRenderer::mesh)
      .field("color", &MeshRenderer::color)
      .field("castShadows", &MeshRenderer::castShadows);
}

// The reference points into the vector, so it dies when materials grows or is replaced.
Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth);
}

void ParticleEffect::reflect(TypeBuilder<ParticleEffect>& t) {
  t.field("effect", &ParticleEffect::effect)
      .field("playOnAwake", &ParticleEffect::playOnAwake)
      .field("looping", &ParticleEffect::looping)
      .field("duration", &ParticleEffect::duration);
}

void ParticleEffect::play() {
  playing_ = true;
  startedAt_ = world().time().time;
}

// A looping effect runs until stop(); others also end once duration has passed, though playing_
// stays true.
bool ParticleEffect::isPlaying() const { return playing_ && (looping || world().time().time - startedAt_ < duration); }

// With playOnAwake, each enabling restarts the effect's clock.
void ParticleEffect::onEnable() {
  if (playOnAwake) play();
}

}  // namespace engine

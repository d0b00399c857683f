/*
 * Turns a World into one frame of GL calls. draw() first runs prepare(), which derives the
 * view-projection, frustum planes and sky colours and has queue() put visible meshes into an
 * opaque and a translucent list; drawModels(), drawSky(), drawShadows() and drawParticles() then
 * work from that per-draw state. Nothing is drawn while queueing, because a sky mesh found last
 * still changes the fog colour of the models before it. Poses live on across frames, keyed by
 * object. init() has to succeed before the first draw, with a GL context current throughout.
 */
#include "platform/gfx/world_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/components/animator.h"
#include "platform/base/log.h"
#include "platform/components/render_model.h"
#include "platform/scene_view/blob_shadows.h"
#include "platform/scene_view/particle_field.h"
#include "platform/gfx/world_shaders.h"
#include "platform/world.h"

namespace engine::gfx {

namespace {

// A bright coastal day.
const Vec3 kSunDirection = normalize(Vec3{-0.35f, 0.85f, -0.4f});
// The vertex shader adds sun times facing to an ambient mixed by the normal's height. A face
// turned straight up gets about 0.82 * 0.85 + 0.36 = 1.06 in red, so raising these values soon
// clips light colours.
constexpr Vec3 kSunColor{0.82f, 0.78f, 0.7f};
constexpr Vec3 kSkyAmbient{0.36f, 0.4f, 0.48f};
constexpr Vec3 kGroundAmbient{0.34f, 0.31f, 0.27f};
constexpr Color kHorizon{0.72f, 0.84f, 0.95f, 1};
constexpr Color kZenith{0.28f, 0.52f, 0.86f, 1};
// Fog is 1 - exp(-density * distance), so a model about 200 units away is half fog colour.
constexpr float kFogDensity = 0.0035f;

// Index in the high half, generation in the low one: the same index with another generation is
// another key and does not pick up the earlier pose.
uint64_t keyOf(detail::SlotId id) { return (uint64_t(id.index) << 32) | id.generation; }

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Upper 3x3 of `m`, inverted and transposed, for normals under non-uniform scale.
void normalMatrix(const Mat4& m, float out[9]) {
  float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // A scale of (2, 1, 1) gives det 2 and a diagonal of (0.5, 1, 1). A flattened model, with a
  // determinant near zero, gets all zeros instead of infinities.
  float k = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Inverse-transpose equals the cofactor matrix over the determinant;
  // stored column-major.
  float cof[3][3] = {
      {A, B, C}, {-(b * i - c * h), a * i - c * g, -(a * h - b * g)}, {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) out[col * 3 + row] = cof[row][col] * k;
}

Mat4 translation(Vec3 p) { return Mat4::trs(p, Quat::identity(), Vec3::one()); }

// Read right to left: the pivot moves to the origin, the part turns there, then it moves back with
// the pose's offset added. A point on the pivot therefore ends at pivot + offset, whatever the
// rotation.
Mat4 posed(const PartPose& p, Vec3 pivot) {
  return translation(pivot + p.offset) * Mat4::trs({}, p.rotation, Vec3::one()) * translation(-pivot);
}

}  // namespace

WorldRenderer::WorldRenderer() = default;

// Deletes GL objects, so the context must still be current: the renderer has to go before the
// Window that owns it.
WorldRenderer::~WorldRenderer() {
  if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

Status WorldRenderer::ModelProgram::build(const char* name, const char* defines) {
  if (Status built = program.build(name, shaders::kModelVertex, shaders::kModelFragment, defines); !built) return built;
  GlProgram& m = program;
  // Filled by position: this order must match the declaration order in ModelUniforms, or values
  // silently reach the wrong uniforms.
  u = {m.uniform("uModel"),      m.uniform("uNormalMatrix"),   m.uniform("uViewProjection"), m.uniform("uTime"),
       m.uniform("uTint"),       m.uniform("uFlash"),          m.uniform("uPatternColor"),   m.uniform("uSunDirection"),
       m.uniform("uSunColor"),   m.uniform("uSkyAmbient"),     m.uniform("uGroundAmbient"),  m.uniform("uFogColor"),
       m.uniform("uFogDensity"), m.uniform("uCameraPosition"), m.uniform("uShade")};
  return {};
}

Status WorldRenderer::init() {
  if (Status done = programs_[kPlain].build("model", ""); !done) return done;
  if (Status done = programs_[kWater].build("water", "#define WATER\n"); !done) return done;
  // The PATTERN numbers pair with the fragment shader's #if: 1 paints stripes, any other value
  // spots.
  if (Status done = programs_[kStripes].build("striped coat", "#define COAT\n#define PATTERN 1\n"); !done) return done;
  if (Status done = programs_[kSpots].build("spotted coat", "#define COAT\n#define PATTERN 2\n"); !done) return done;
  if (Status done = skyProgram_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment); !done) return done;
  if (Status done = spriteProgram_.build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment); !done)
    return done;
  buildSkyDome();
  sprites_ = std::make_unique<SpriteBatch>();
  return {};
}

void WorldRenderer::buildSkyDome() {
  // Rings close together near the horizon, where the colour changes most.
  constexpr float kElevations[] = {-90, -20, -6, -2, 0, 2, 5, 9, 14, 21, 30, 42, 56, 72, 90};
  // 15 elevations make 14 bands, each of 32 quads with two triangles: 14 * 32 * 6 = 2688 vertices.
  constexpr int kAround = 32;
  std::vector<Vec3> directions;
  auto at = [](float elevation, int i) {
    float e = elevation * kDegToRad, a = 2 * kPi * float(i) / kAround;
    return Vec3{std::cos(e) * std::cos(a), std::sin(e), std::cos(e) * std::sin(a)};
  };
  for (size_t r = 0; r + 1 < std::size(kElevations); ++r)
    for (int i = 0; i < kAround; ++i) {
      // For the last i, i + 1 is a full turn and lands on the direction of i = 0 again, which
      // closes the ring.
      Vec3 a = at(kElevations[r], i), b = at(kElevations[r], i + 1);
      Vec3 c = at(kElevations[r + 1], i), d = at(kElevations[r + 1], i + 1);
      for (Vec3 v : {a, b, d, a, d, c}) directions.push_back(v);
    }
  skyVertices_ = GLsizei(directions.size());
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(directions.size() * sizeof(Vec3)), directions.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindVertexArray(0);
}

void WorldRenderer::draw(World& world, const Viewport& viewport) { draw(world, viewport, chooseViewPoint(world)); }

void WorldRenderer::draw(World& world, const Viewport& vp, const ViewPoint& view, bool clearSky) {
  stats_ = {};
  time_ = world.time().unscaledTime;
  glViewport(vp.x, vp.y, vp.width, vp.height);
  // glClear ignores the viewport but obeys the scissor; without it an inset view would wipe the
  // depth of the whole frame.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.width, vp.height);
  // Colour is not cleared: the sky dome fills whatever the opaque models leave open, and an inset
  // without sky keeps the picture beneath it.
  glClear(GL_DEPTH_BUFFER_BIT);
  float aspect = float(vp.width) / float(std::max(vp.height, 1));
  prepare(world, view, aspect);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Near first, so the depth test spares the pixels hidden behind them; the
  // ground tiles last, since whatever stands on them hides part of them.
  std::sort(opaque_.begin(), opaque_.end(), [](const Pending& a, const Pending& b) {
    // A ground tile at distance 0 still sorts after a crate at 40; distance decides only within
    // the same group.
    bool groundA = a.gpu->model->rig == ModelRig::Ground, groundB = b.gpu->model->rig == ModelRig::Ground;
    return groundA != groundB ? groundB : a.distance < b.distance;
  });
  drawModels(opaque_, view);
  if (clearSky) drawSky(view);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  drawShadows(world);
  drawModels(translucent_, view);
  drawParticles(world, view);

  // The depth clear that starts the next draw obeys this mask, so writes must be on again by then.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);

  // Forget poses of objects that are gone.
  uint64_t frame = world.time().frameCount;
  // An entry last used in frame 97 goes in frame 100, one from frame 98 stays. Culled models do
  // not refresh theirs, so an object out of view that long also starts over. This has to follow
  // the drawing, since the queued models point into poses_.
  std::erase_if(poses_, [frame](const auto& kv) { return kv.second.frame + 2 < frame; });
}

void WorldRenderer::drawModels(const std::vector<Pending>& list, const ViewPoint& view) {
  if (list.empty()) return;
  // Every model is closed and wound counter-clockwise seen from outside in
  // the world's left-handed axes, which the view turns into clockwise on
  // screen: the faces turned away are never drawn.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // Each variant gets this frame's light once, when it is first used.
  bool ready[kVariants] = {};
  // Sky and sprites bind their own programs between two calls, so the first model must bind its
  // program again.
  current_ = nullptr;
  for (const Pending& p : list) {
    ModelProgram& program = programs_[p.variant];
    if (&program != current_) {
      program.program.use();
      current_ = &program;
      // Uniform values stay with their program, so coming back to a variant later in the list
      // needs only use().
      if (!ready[p.variant]) {
        ready[p.variant] = true;
        const ModelUniforms& u = program.u;
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection_.data());
        glUniform1f(u.time, float(time_));
        glUniform3f(u.sunDirection, kSunDirection.x, kSunDirection.y, kSunDirection.z);
        glUniform3f(u.sunColor, kSunColor.x, kSunColor.y, kSunColor.z);
        glUniform3f(u.skyAmbient, kSkyAmbient.x, kSkyAmbient.y, kSkyAmbient.z);
        glUniform3f(u.groundAmbient, kGroundAmbient.x, kGroundAmbient.y, kGroundAmbient.z);
        // Fog takes the same horizon colour as the dome, so distant models fade into the sky
        // without a visible edge.
        glUniform3f(u.fogColor, horizon_.r, horizon_.g, horizon_.b);
        glUniform1f(u.fogDensity, kFogDensity);
        glUniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
        glUniform4f(u.shade, shade_.offset.r, shade_.offset.g, shade_.offset.b, shade_.scale);
      }
    }
    drawModel(p);
  }
  // The sky and the sprites drawn next rely on culling being off, as their winding is not arranged
  // for it.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
}

void WorldRenderer::prepare(World& world, const ViewPoint& view, float aspect) {
  Mat4 projection = Mat4::perspective(view.fieldOfView, aspect, view.nearClip, view.farClip);
  viewProjection_ = projection * Mat4::view(view.position, view.rotation);
  viewPosition_ = view.position;
  const Mat4& m = viewProjection_;
  for (int i = 0; i < 3; ++i)
    for (int sign = 0; sign < 2; ++sign) {
      float* p = planes_[i * 2 + sign];
      // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Row 3 plus
      // row i gives w + x >= 0, row 3 minus row i gives w - x >= 0, so each axis fills two
      // neighbouring planes.
      for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + (sign ? -m.at(i, c) : m.at(i, c));
      // Unit-length normals make the plane equation a distance in world units, which queue()
      // compares with a radius.
      float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      for (int c = 0; c < 4; ++c) p[c] /= len > 0 ? len : 1;
    }
  // Reset on every draw, since queue() overwrites both when it meets a sky mesh; with several of
  // them the last one counts.
  horizon_ = kHorizon;
  zenith_ = kZenith;
  opaque_.clear();
  translucent_.clear();
  for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>())
    if (r->enabled()) queue(world, *r);
}

void WorldRenderer::queue(World& world, MeshRenderer& r) {
  // insert() reports true only the first time, so a missing model is logged once per name and not
  // every frame.
  if (!findModel(r.mesh) && unknownMeshes_.insert(r.mesh).second)
    log("renderer: no model named \"" + r.mesh + "\" (" + r.gameObject().path() + "); drawing a box");
  const Model& model = builtInModel(r.mesh);
  const Material& material = r.materials.empty() ? Material{} : r.materials.front();
  // A sky mesh only tints the colours, white leaving them as they are; it is neither drawn nor
  // counted.
  if (model.rig == ModelRig::Sky) {
    horizon_ = multiply(kHorizon, r.color);
    zenith_ = multiply(kZenith, r.color);
    return;
  }
  ++stats_.models;
  const Transform& t = r.transform();
  Vec3 scale = t.lossyScale();
  Mat4 world4 = Mat4::trs(t.position(), t.rotation(), scale);

  Vec3 centre = world4.transformPoint((model.boundsMin + model.boundsMax) * 0.5f);
  // 0.6 of the diagonal instead of half leaves a fifth of slack: a diagonal of 10 gives radius 6,
  // not 5. The largest absolute scale keeps the sphere big enough under uneven or mirrored
  // scaling.
  float radius = length(model.boundsMax - model.boundsMin) * 0.6f *
                 std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  // Culled only when the whole sphere lies behind one plane; a sphere just outside a corner may
  // pass, which costs a draw but loses nothing.
  for (auto& p : planes_)
    if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) {
      ++stats_.culled;
      return;
    }

  const PoseTracker* pose = nullptr;
  Mat4 root = world4;
  // Other rigs keep a null pose, which drawModel() takes as no part movement and no hurt flash.
  if (model.rig == ModelRig::Biped || model.rig == ModelRig::Quadruped || model.rig == ModelRig::Vehicle ||
      model.rig == ModelRig::Wheeled) {
    Animator* animator = r.gameObject().getComponentInParent<Animator>();
    // Meshes below one Animator share its entry and so move as one body. The pointer taken below
    // survives later insertions, because an unordered_map does not move its elements when it
    // grows.
    Tracked& tracked = poses_[keyOf(animator ? animator->gameObject().slot() : r.gameObject().slot())];
    uint64_t frame = world.time().frameCount;
    // Advances the pose once per frame, however many meshes or views ask for it; otherwise an
    // inset view would make the animation run faster.
    if (tracked.frame != frame) {
      if (animator) tracked.pose.observe(*animator);
      Vec3 f = t.forward();
      // Yaw is 0 degrees facing +z and 90 facing +x. The stride grows with the model's height
      // scale.
      tracked.pose.update(t.position(), std::atan2(f.x, f.z) * kRadToDeg, world.time().deltaTime,
                          PoseTracker::strideLengthOf(model) * std::fabs(scale.y));
      tracked.frame = frame;
    }
    pose = &tracked.pose;
    root = world4 * posed(pose->root(model), {});
  }

  Color tint = multiply(r.color, material.color);
  Coat coat;
  if (model.rig == ModelRig::Quadruped && !material.mainTexture.empty()) {
    coat = coatFor(material.mainTexture.name);
    tint = multiply(tint, coat.tint);
  }
  Variant variant = model.rig == ModelRig::Water             ? kWater
                    : coat.pattern == Coat::Pattern::Stripes ? kStripes
                    : coat.pattern == Coat::Pattern::Spots   ? kSpots
                                                             : kPlain;
  // Distance to the nearest point of the bounding sphere: a big ground tile
  // around the camera counts as near.
  float distance = std::max(0.0f, length(centre - viewPosition_) - radius);
  // Water is always blended; other models are when the tint's alpha falls below 0.999.
  Pending p{&models_.get(model), root, pose, tint, coat, variant, distance};
  (variant == kWater || tint.a < 0.999f ? translucent_ : opaque_).push_back(p);
}

void WorldRenderer::drawModel(const Pending& p) {
  const GpuModel& g = *p.gpu;
  const ModelUniforms& u = current_->u;
  glBindVertexArray(g.vao);
  glUniform4f(u.tint, p.tint.r, p.tint.g, p.tint.b, p.tint.a);
  glUniform3f(u.patternColor, p.coat.patternColor.r, p.coat.patternColor.g, p.coat.patternColor.b);
  // The shader dims the light by this amount and adds as much red: a hurtFlash of 1 leaves 40% of
  // the light and adds 0.54 red.
  float flash = p.pose ? p.pose->hurtFlash() * 0.6f : 0.0f;
  glUniform4f(u.flash, 0.9f, 0.05f, 0.05f, flash);
  // Bones: each part turns about its pivot, then follows its parent part.
  const std::vector<ModelPart>& parts = g.model->parts;
  partMatrices_.resize(parts.size());
  float normals[9];
  for (size_t i = 0; i < parts.size(); ++i) {
    const ModelPart& part = parts[i];
    // Parents must come before their children in the parts list, as the matrix is read from this
    // same pass. The reference holds because the vector is resized before the loop.
    const Mat4& parent = part.parent >= 0 ? partMatrices_[size_t(part.parent)] : p.root;
    partMatrices_[i] =
        p.pose && part.role != PartRole::Whole ? parent * posed(p.pose->part(*g.model, part.role), part.pivot) : parent;
    // Skipped only after its matrix is stored, since a part without triangles can still be the
    // parent of others.
    if (g.parts[i].count == 0) continue;
    const Mat4& m = partMatrices_[i];
    normalMatrix(m, normals);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, m.data());
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normals);
    glDrawArrays(GL_TRIANGLES, g.parts[i].first, g.parts[i].count);
    ++stats_.drawCalls;
  }
}

void WorldRenderer::drawSky(const ViewPoint& view) {
  glEnable(GL_DEPTH_TEST);
  // The dome's shader sets z to w, which is depth 1, the cleared value; GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  skyProgram_.use();
  glUniformMatrix4fv(skyProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.data());
  glUniform3f(skyProgram_.uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
  glUniform1f(skyProgram_.uniform("uRadius"), view.farClip * 0.5f);
  glUniform3f(skyProgram_.uniform("uZenith"), zenith_.r, zenith_.g, zenith_.b);
  glUniform3f(skyProgram_.uniform("uHorizon"), horizon_.r, horizon_.g, horizon_.b);
  glUniform3f(skyProgram_.uniform("uSunDirection"), kSunDirection.x, kSunDirection.y, kSunDirection.z);
  glUniform4f(skyProgram_.uniform("uShade"), shade_.offset.r, shade_.offset.g, shade_.offset.b, shade_.scale);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, skyVertices_);
  ++stats_.drawCalls;

  // The sun: a soft glowing disc in front of the dome, behind everything else.
  Vec3 right = view.rotation * Vec3::right(), up = view.rotation * Vec3::up();
  // Unlike the dome, the disc keeps its real depth and must stay inside the far plane. Its axes
  // scale with the same distance, so its size on screen does not depend on farClip.
  float far = view.farClip * 0.45f;
  Vec3 centre = view.position + kSunDirection * far;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  spriteProgram_.use();
  glUniformMatrix4fv(spriteProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.data());
  glUniform1f(spriteProgram_.uniform("uSoftness"), 0.75f);
  sprites_->clear();
  sprites_->quad(centre, right * far * 0.06f, up * far * 0.06f, shade_.addedLight({1, 0.95f, 0.8f, 0.9f}));
  sprites_->draw();
  ++stats_.drawCalls;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void WorldRenderer::drawShadows(World& world) {
  std::vector<BlobShadow> shadows;
  collectBlobShadows(world, shadows);
  if (shadows.empty()) return;
  sprites_->clear();
  for (const BlobShadow& s : shadows)
    sprites_->quad(s.centre, s.axisAcross, s.axisAlong, shade_.apply({0.05f, 0.06f, 0.08f, s.strength}));
  // Without depth writes, the depth pulled forward below cannot hide the water and translucent
  // models drawn next.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the quads slightly towards the eye, so they do not flicker against the
  // ground they lie on.
  glPolygonOffset(-1, -2);
  spriteProgram_.use();
  glUniformMatrix4fv(spriteProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.data());
  glUniform1f(spriteProgram_.uniform("uSoftness"), 0.7f);
  sprites_->draw();
  ++stats_.drawCalls;
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

void WorldRenderer::drawParticles(World& world, const ViewPoint& view) {
  std::vector<Particle> particles;
  for (ParticleEffect* e : world.findObjectsOfType<ParticleEffect>()) {
    if (!e->enabled() || !e->isPlaying()) continue;
    float age = float(world.time().time - e->startedAt());
    // Particles are sampled anew from the effect's age on every draw; this renderer keeps none
    // between frames.
    sampleParticles(e->effect, e->transform().position(), age, e->duration, e->looping, e->gameObject().slot().index,
                    particles);
  }
  stats_.particles = int(particles.size());
  if (particles.empty()) return;
  Vec3 right = view.rotation * Vec3::right(), up = view.rotation * Vec3::up();
  // Still off on return; draw() switches depth writes back on.
  glDepthMask(GL_FALSE);
  spriteProgram_.use();
  glUniformMatrix4fv(spriteProgram_.uniform("uViewProjection"), 1, GL_FALSE, viewProjection_.data());
  glUniform1f(spriteProgram_.uniform("uSoftness"), 0.5f);
  // Blended particles go first and glowing ones on top, one draw call for each group that has any,
  // because the blend function cannot change within a batch.
  for (bool additive : {false, true}) {
    sprites_->clear();
    for (const Particle& p : particles)
      if (p.additive == additive)
        sprites_->quad(p.position, right * p.size, up * p.size,
                       additive ? shade_.addedLight(p.color) : shade_.apply(p.color));
    if (sprites_->empty()) continue;
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    sprites_->draw();
    ++stats_.drawCalls;
  }
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine::gfx

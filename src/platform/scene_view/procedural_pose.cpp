/*
 * Works out poses by formula from an animator's parameters and the model's movement. observe
 * reduces the parameters and state changes to cues; update compares them with the previous cues,
 * starts timers, and smooths speed, turning, stride and lean. root, part and hurtFlash only read
 * the result, for the whole model, one role and the hurt effect. Call observe, then update, then
 * the readers: cues are replaced on each observe, so a pulse that no update sees is lost.
 */
#include "platform/scene_view/procedural_pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/components/animator.h"

namespace engine {

namespace {

constexpr float kJumpSeconds = 0.6f;
constexpr float kLungeSeconds = 0.45f;
constexpr float kHurtSeconds = 0.35f;
constexpr float kLieDownSeconds = 0.5f;

bool flag(Animator& a, std::string_view name) {
  // The trigger is consumed before the bool is read; testing the bool first would skip this call
  // when it is true and leave the trigger waiting.
  bool pulsed = a.consumeTrigger(name);
  return a.getBool(name) || pulsed;
}

bool contains(const std::string& haystack, std::string_view needle) {
  return haystack.find(needle) != std::string::npos;
}

// Share of the remaining distance to cover in this step. The exponential makes smoothing
// independent of frame rate: rate 8 at 1/60 s gives about 0.125, and dt 0 gives 0.
float follow(float rate, float dt) { return 1.0f - std::exp(-rate * dt); }

float wrap180(float d) {
  // Brings an angle difference into -180 up to but not including 180, so 350 becomes -10. fmod
  // keeps the sign of its input, hence the correction for negative results.
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0) d += 360.0f;
  return d - 180.0f;
}

/// Hump of a motion `t` seconds into one lasting `length`: 0 at both ends, 1 halfway.
float hump(float t, float length) { return (t >= 0 && t <= length) ? std::sin(kPi * t / length) : 0.0f; }

Quat aboutX(float degrees) { return Quat::angleAxis(degrees, Vec3::right()); }
Quat aboutY(float degrees) { return Quat::angleAxis(degrees, Vec3::up()); }
Quat aboutZ(float degrees) { return Quat::angleAxis(degrees, Vec3::forward()); }

}  // namespace

void PoseTracker::observe(Animator& a) {
  AnimationCues c;
  c.moving = flag(a, "movement") || a.getFloat("Speed") > 0.1f;
  c.running = flag(a, "isRunning");
  c.attacking = flag(a, "Attack") || flag(a, "attack1") || flag(a, "attack2");
  c.dead = flag(a, "Dead");
  c.revive = flag(a, "Revive");
  c.hurt = flag(a, "hurt");
  c.jump = flag(a, "jump");
  // Right counts as 1 and left as -1; both together cancel out, and the weaker horizontal input,
  // at most 0.5, then takes over.
  c.turn = float(flag(a, "rightturn")) - float(flag(a, "leftturn"));
  if (c.turn == 0) c.turn = 0.5f * std::clamp(a.getFloat("horizontal"), -1.0f, 1.0f);

  // A state that was just played starts its motion once, like a pulse.
  if (a.currentState() != lastState_ || a.stateStartTime() != lastStateStart_) {
    std::string s = a.currentState();
    // The cast is required: tolower has undefined behaviour for negative char values other than
    // EOF.
    for (char& ch : s) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    bool fresh = lastStateStart_ >= 0 || !s.empty();
    lastState_ = a.currentState();
    lastStateStart_ = a.stateStartTime();
    if (fresh) {
      c.jump |= contains(s, "jump");
      c.hurt |= contains(s, "hurt") || contains(s, "hit");
      c.attacking |= contains(s, "attack") || contains(s, "bite") || contains(s, "eat");
      c.dead |= contains(s, "dead") || contains(s, "death") || contains(s, "die");
      c.revive |= contains(s, "revive");
    }
  }
  cues_ = c;
}

// Ground covered by one full gait cycle, taken from the higher left-leg pivot. A quadruped with
// hips at 0.5 gets 1.2. Models without such a pivot above 0 use half their height as the hip.
float PoseTracker::strideLengthOf(const Model& model) {
  float hip = 0;
  for (const ModelPart& p : model.parts)
    if (p.role == PartRole::LegBackLeft || p.role == PartRole::LegFrontLeft) hip = std::max(hip, p.pivot.y);
  if (hip <= 0) hip = 0.5f * (model.boundsMax.y - model.boundsMin.y);
  return (model.rig == ModelRig::Quadruped ? 2.4f : 1.5f) * hip;
}

void PoseTracker::update(Vec3 position, float heading, float dt, float strideLength) {
  // The first call only records where the model is; otherwise its starting position would be
  // measured as a sudden move.
  if (!started_) {
    lastPosition_ = position;
    lastHeading_ = heading;
    started_ = true;
  }
  // A paused or near-zero step would divide by almost nothing, so speed and turn rate keep their
  // values.
  if (dt > 1e-5f) {
    Vec3 d = position - lastPosition_;
    // Height is ignored so that falling or jumping does not drive the legs.
    d.y = 0;
    float measured = length(d) / dt;
    if (measured > 60) measured = 0;  // a teleport, not a run
    speed_ += (measured - speed_) * follow(8, dt);
    float turned = wrap180(heading - lastHeading_);
    // A turn of more than 90 degrees in one step is taken as a snap to a new heading and adds no
    // lean.
    float rate = std::fabs(turned) > 90 ? 0.0f : turned / dt;
    yawRate_ += (rate - yawRate_) * follow(6, dt);
  }
  lastPosition_ = position;
  lastHeading_ = heading;
  time_ += dt;

  auto rising = [](bool now, bool before) { return now && !before; };
  // Only the change from off to on counts, so a flag held for many frames starts its motion once.
  // Revive is checked after dead and wins if both begin together.
  if (rising(cues_.dead, previous_.dead)) dying_ = true;
  if (rising(cues_.revive, previous_.revive)) dying_ = false;
  if (rising(cues_.attacking, previous_.attacking)) attackT_ = 0;
  if (rising(cues_.hurt, previous_.hurt)) hurtT_ = 0;
  if (rising(cues_.jump, previous_.jump)) jumpT_ = 0;
  // This must follow all the edge checks above, which would otherwise compare the cues with
  // themselves.
  previous_ = cues_;

  // The blend moves linearly both ways: 0.5 s to lie down and 0.5 s to get up again after a
  // revive.
  float step = dt / kLieDownSeconds;
  deadBlend_ = std::clamp(deadBlend_ + (dying_ ? step : -step), 0.0f, 1.0f);
  // A negative timer means idle. Timers run past the end of their motion because part uses a long
  // attack for eating; after 5 s they return to -1, even while the cue is still held.
  for (float* t : {&attackT_, &hurtT_, &jumpT_})
    if (*t >= 0) *t = *t + dt > 5 ? -1 : *t + dt;

  bool moving = !dying_ && (cues_.moving || speed_ > 0.3f);
  // Running is a matter of speed for the legs: about three strides a second.
  float cycleLength = std::max(strideLength, 0.2f);
  running_ = moving && (cues_.running || speed_ > 2.6f * cycleLength);
  // With a cycle of 1.2, a speed of 1.2 gives about 0.78, and full stride is reached at 1.98. A
  // moving model never aims below 0.45, so slow steps remain visible.
  float target = moving ? std::clamp(0.45f + speed_ / (3 * cycleLength), 0.45f, 1.0f) : 0.0f;
  stride_ += (target - stride_) * follow(8, dt);
  // The cycle follows the ground covered; an animal asked to move that
  // barely does (pushing, turning on the spot) still steps slowly.
  float cycles = std::clamp(speed_ / cycleLength, moving ? 0.9f : 0.0f, 4.0f);
  // Wrapping after 100 whole cycles keeps the number small without a visible jump, since the sines
  // that use it repeat every cycle. The legs hold their phase once the stride has faded out.
  if (stride_ > 0.01f) gait_ = std::fmod(gait_ + 2 * kPi * cycles * dt, 2 * kPi * 100);
  // Distance divided by radius gives the rolling angle in radians: 0.34 travelled turns the wheel
  // by 1.
  wheelAngle_ = std::fmod(wheelAngle_ + speed_ * dt / 0.34f, 2 * kPi);
  // The turn cue and the measured turning add up; 150 degrees a second alone is enough for full
  // lean.
  float leanTarget = std::clamp(cues_.turn + yawRate_ / 150.0f, -1.0f, 1.0f);
  lean_ += (leanTarget - lean_) * follow(5, dt);
}

// Starts at 1 when the hurt begins and falls evenly to 0 over 0.35 s; 0.07 s in, it is 0.8.
float PoseTracker::hurtFlash() const {
  return (hurtT_ >= 0 && hurtT_ < kHurtSeconds) ? 1 - hurtT_ / kHurtSeconds : 0.0f;
}

PartPose PoseTracker::root(const Model& model) const {
  PartPose p;
  float height = model.boundsMax.y - model.boundsMin.y;
  switch (model.rig) {
    case ModelRig::Biped:
    case ModelRig::Quadruped: {
      bool biped = model.rig == ModelRig::Biped;
      float bob =
          (biped ? std::fabs(std::sin(gait_)) * 0.035f : 0.5f + 0.5f * std::sin(2 * gait_)) * 0.04f * height * stride_;
      // The hop is a parabola: 4u(1 - u) is 0 at take-off and landing and 1 halfway, giving a peak
      // of 0.35 of the model's height. The idle value -1 is excluded by the test on the timer.
      float u = jumpT_ / kJumpSeconds;
      float hop = (jumpT_ >= 0 && u <= 1) ? 4 * u * (1 - u) * 0.35f * height : 0.0f;
      float flinch = hump(hurtT_, kHurtSeconds) * 8;
      // Lying down: animals roll onto their side, people fall on their back.
      float width = model.boundsMax.x - model.boundsMin.x;
      Quat lie = biped ? aboutX(-90 * deadBlend_) : aboutZ(90 * deadBlend_);
      float lift = deadBlend_ * (biped ? 0.12f : width * 0.35f);
      // The rightmost rotation applies first: flinch and lean act on the upright model, and the
      // fall then tips the result over. Another order would lean it about the wrong axis once it
      // lies down.
      p.rotation = lie * aboutZ(-lean_ * (biped ? 8.0f : 6.0f)) * aboutX(-flinch);
      p.offset = {0, bob + hop + lift, 0};
      break;
    }
    case ModelRig::Vehicle: {
      // The sway runs on time_, so the vehicle keeps rocking at rest. Speed adds a steady pitch
      // that stops growing at 12, where it reaches 6 degrees.
      float pitch = std::sin(time_ * 1.6f) * 2 - std::min(speed_, 12.0f) * 0.5f;
      float roll = -lean_ * 15 + std::sin(time_ * 1.3f) * 1.5f;
      p.rotation = aboutZ(roll) * aboutX(pitch);
      p.offset = {0, std::sin(time_ * 2.1f) * 0.05f, 0};
      break;
    }
    case ModelRig::Wheeled:
      p.rotation = aboutZ(-lean_ * 12);
      break;
    default:
      break;
  }
  return p;
}

float PoseTracker::legPhase(bool front, bool left) const {
  // Trot: diagonal pairs together. Bound: both front legs, then both hind
  // legs, a little apart.
  if (running_) return gait_ + (front ? 0.0f : kPi) + (left ? 0.0f : 0.35f);
  // True for front left and back right, the diagonal that moves together; the other two legs are
  // half a cycle behind.
  bool pairA = front == left;
  return gait_ + (pairA ? 0.0f : kPi);
}

// Pose of one part, on top of what root does to the whole model. Most swings are scaled by alive
// so they fade out as the model lies down. Roles a rig does not handle keep the default pose.
PartPose PoseTracker::part(const Model& model, PartRole role) const {
  PartPose p;
  float length = model.boundsMax.z - model.boundsMin.z;
  // Eating begins once the lunge is over and lasts while the attack cue is held, until update
  // resets the timer.
  bool eating = cues_.attacking && attackT_ > kLungeSeconds;
  float lunge = hump(attackT_, kLungeSeconds);
  float alive = 1 - deadBlend_;
  switch (model.rig) {
    case ModelRig::Quadruped:
      switch (role) {
        case PartRole::LegFrontLeft:
        case PartRole::LegBackRight:
        case PartRole::LegFrontRight:
        case PartRole::LegBackLeft:
        case PartRole::LegFrontLeftLower:
        case PartRole::LegBackRightLower:
        case PartRole::LegFrontRightLower:
        case PartRole::LegBackLeftLower: {
          bool front = role == PartRole::LegFrontLeft || role == PartRole::LegFrontRight ||
                       role == PartRole::LegFrontLeftLower || role == PartRole::LegFrontRightLower;
          bool left = role == PartRole::LegFrontLeft || role == PartRole::LegBackLeft ||
                      role == PartRole::LegFrontLeftLower || role == PartRole::LegBackLeftLower;
          // This relies on the order of PartRole: the lower leg bones must be declared from
          // LegFrontLeftLower on, and the upper ones before it.
          bool lowerBone = role >= PartRole::LegFrontLeftLower;
          float phase = legPhase(front, left);
          float swing = std::sin(phase) * (running_ ? 38.0f : 28.0f) * stride_ * alive;
          if (lowerBone) {
            // The knee folds while the leg swings forward (its angle falling).
            float lift = std::max(0.0f, -std::cos(phase)) * (running_ ? 55.0f : 40.0f) * stride_ * alive;
            // Front and hind knees fold in opposite directions, the hind ones a little less.
            p.rotation = aboutX(front ? lift : -lift * 0.8f);
          } else {
            float stiff = deadBlend_ * (front ? -20.0f : 20.0f);
            p.rotation = aboutX(swing + stiff);
          }
          break;
        }
        case PartRole::Head: {
          float pitch = std::sin(time_ * 1.3f) * 3 * alive + lunge * 15;
          // Replaces the idle and lunge pitch with quick nods between 6 and 18 degrees.
          if (eating) pitch = 12 + 6 * std::sin(time_ * 9);
          // The head turns about the top of the neck; the body carries the lunge.
          p.rotation = aboutX(pitch);
          break;
        }
        case PartRole::Tail:
          p.rotation = aboutY(std::sin(time_ * 2.2f + gait_) * (12 + 10 * stride_) * alive) *
                       aboutX(deadBlend_ * 20 - stride_ * (running_ ? 25.0f : 8.0f));
          break;
        case PartRole::TailTip:
          // Running 0.8 radians behind the tail's base makes the sway travel towards the tip.
          p.rotation = aboutY(std::sin(time_ * 2.2f + gait_ - 0.8f) * (14 + 8 * stride_) * alive);
          break;
        case PartRole::Body: {
          // A bounding run rocks the body about its middle.
          float rock = running_ ? std::sin(gait_ * 1.0f + 0.5f * kPi) * 5 * stride_ * alive : 0.0f;
          p.rotation = aboutX(rock);
          p.offset = {0, 0, lunge * 0.08f * length};
          break;
        }
        default:
          break;
      }
      break;
    case ModelRig::Biped:
      switch (role) {
        case PartRole::LegBackLeft:
        case PartRole::LegBackRight: {
          // The legs are half a cycle apart. The arms below use the opposite offsets, so each arm
          // swings against the leg on its own side.
          float phase = role == PartRole::LegBackLeft ? 0 : kPi;
          p.rotation = aboutX(std::sin(gait_ + phase) * (running_ ? 40.0f : 28.0f) * stride_ * alive);
          break;
        }
        case PartRole::LegBackLeftLower:
        case PartRole::LegBackRightLower: {
          float phase = role == PartRole::LegBackLeftLower ? 0 : kPi;
          float lift = std::max(0.0f, -std::cos(gait_ + phase)) * (running_ ? 75.0f : 45.0f) * stride_ * alive;
          p.rotation = aboutX(lift + deadBlend_ * 10);
          break;
        }
        case PartRole::ArmLeft:
        case PartRole::ArmRight: {
          float phase = role == PartRole::ArmLeft ? kPi : 0;
          float swing = std::sin(gait_ + phase) * (running_ ? 40.0f : 26.0f) * stride_ * alive;
          // An attack throws the right arm up to 80 degrees further at the middle of the lunge, on
          // top of its normal swing.
          if (role == PartRole::ArmRight) swing -= lunge * 80;
          p.rotation = aboutX(swing) * aboutZ((role == PartRole::ArmLeft ? -1.0f : 1.0f) * 4);
          break;
        }
        case PartRole::ArmLeftLower:
        case PartRole::ArmRightLower:
          // Elbows bend forward, more when running.
          p.rotation = aboutX(-(12 + (running_ ? 60.0f : 20.0f) * stride_) * alive);
          break;
        case PartRole::Head:
          p.rotation = aboutX(std::sin(time_ * 1.1f) * 2 * alive);
          break;
        case PartRole::Body:
          p.rotation = aboutY(std::sin(gait_) * 5 * stride_);
          break;
        default:
          break;
      }
      break;
    case ModelRig::Wheeled:
      if (role == PartRole::WheelFront || role == PartRole::WheelBack) p.rotation = aboutX(wheelAngle_ * kRadToDeg);
      break;
    default:
      break;
  }
  return p;
}

}  // namespace engine

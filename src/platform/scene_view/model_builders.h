#pragma once
// Builders of the models: the tools a model is made with (colours, parts,
// ShapeBuilder in model_shapes.h, a four-legged animal from its proportions,
// a seated rider) and the engine's own models, which model_library.cpp lists.
// A game builds its models with the same tools and adds them to the library
// (addModel, or GameModule::models).
#include "platform/scene_view/model_library.h"
#include "platform/scene_view/model_shapes.h"

namespace engine::models {

/// Colour from 0xRRGGBB.
constexpr Color rgb(unsigned hex, float alpha = 1) {
  return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, alpha};
}

/// `a` blended towards `b` by `t` (0..1).
constexpr Color mixColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

/// A new part of `model` with a role and pivot.
inline ModelPart& addPart(Model& model, PartRole role = PartRole::Whole, Vec3 pivot = {}) {
  model.parts.push_back(ModelPart{role, pivot, -1, {}});
  return model.parts.back();
}

// Primitives and tiles (models_primitives.cpp).
void buildBox(Model& m);
void buildSphere(Model& m);
void buildCapsule(Model& m);
void buildCylinder(Model& m);
void buildPlane(Model& m);
void buildGround(Model& m);
void buildBeach(Model& m);
void buildRoad(Model& m);
void buildWater(Model& m);
void buildSky(Model& m);

// Scenery (models_scenery.cpp).
void buildBuilding(Model& m);
void buildHouse(Model& m);
void buildHut(Model& m);
void buildFence(Model& m);
void buildWall(Model& m);
void buildBall(Model& m);
void buildCrate(Model& m);
void buildBarrel(Model& m);
void buildRock(Model& m);
void buildTree(Model& m);
void buildPalm(Model& m);
void buildUmbrella(Model& m);
void buildLamp(Model& m);
void buildTarget(Model& m);
void buildHill(Model& m);
void buildPier(Model& m);

/// A rider sitting at `seat` with hands at `hands` and feet at `feet` (the
/// middle between the two), built into the vehicle's part (models_creatures.cpp).
void addSeatedRider(ShapeBuilder& s, Vec3 seat, Vec3 hands, Vec3 feet, Color shirt);

/// Proportions and colours of a four-legged animal (metres at scale 1).
struct QuadrupedShape {
  float hipHeight;  // ground to the shoulder and hip joints
  float bodyLength, bodyWidth, bodyDepth;
  float neckLength, headLength, headWidth, snoutLength, earLength;
  float tailLength, legThickness;
  Color coat, belly, paw, nose, eye;
  bool bigJaw;  // an open jaw with fangs
  bool spines;  // a ridge of spines along the back
  bool bushyTail;
  float shadowRadius;
};

/// A four-legged animal on a skeleton of upper and lower leg bones, a head
/// and a tail, standing on its origin and facing +Z (models_creatures.cpp).
void buildQuadruped(Model& m, const QuadrupedShape& q);

// People (models_creatures.cpp).
void buildPerson(Model& m);

}  // namespace engine::models

#pragma once
// Builders of the individual models; model_library.cpp picks one per name.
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

// Creatures and vehicles (models_creatures.cpp, models_vehicles.cpp).
void buildPerson(Model& m);
void buildWolf(Model& m);
void buildPredator(Model& m);
void buildJetski(Model& m);
void buildBike(Model& m);

}  // namespace engine::models

#pragma once
// The game's own models, built with the engine's model tools
// (platform/scene_view/model_builders.h) and added to the library by the game
// module. Sizes at scale 1, in metres; they stand on their origin and face +Z.
//
//   name       rig        what (size, origin)
//   ---------  ---------  ---------------------------------------------------
//   wolf       quadruped  wolf, 0.9 tall, 1.5 long, feet at 0
//   predator   quadruped  the big animal the player steers, 1.5 tall,
//                         3 long, feet at 0 (coat = body colour / texture)
//   jetski     vehicle    jet-ski with its rider, 2.6 long, 1.45 tall, hull
//                         bottom at 0 (hull = body colour)
//   bike       wheeled    bicycle with rider, 1.8 long, wheels on 0 (frame = body colour)
namespace engine {
struct Model;
}

namespace game::models {

// Animals (creatures.cpp).
void buildWolf(engine::Model& m);
void buildPredator(engine::Model& m);

// Vehicles (vehicles.cpp).
void buildJetski(engine::Model& m);
void buildBike(engine::Model& m);

}  // namespace game::models

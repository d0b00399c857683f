#pragma once
// The model library: the names a MeshRenderer's `mesh` may use. The engine
// has the models of the table below; a game adds its own (GameModule::models,
// addModel), after these in the catalogue. Every model is low-poly geometry
// built in code (model_library.h, model_builders.h). Sizes are
// at scale 1, in metres. Characters and vehicles stand on their origin and
// face +Z; primitives are centred; tiles have their top face at y = 0 and
// span 1 x 1 so that the transform's scale gives their size in metres.
// The renderer colours models by MeshRenderer::color (it tints the parts
// marked as body colour) and by the first material's mainTexture (a coat
// pattern for animals, see coatFor in model_library.h).
//
//   name       rig        what (size, origin)
//   ---------  ---------  ---------------------------------------------------
//   box        static     unit cube, 1 x 1 x 1, centred
//   sphere     static     sphere, diameter 1, centred
//   capsule    static     capsule, 1 wide, 2 tall, centred
//   cylinder   static     cylinder, 1 wide, 2 tall, centred
//   plane      ground     grey ground tile, 10 x 10, top at 0
//   ground     ground     grass tile, 1 x 1, top at 0
//   beach      ground     sand tile, 1 x 1, top at 0
//   road       ground     asphalt tile with a centre line along Z, 1 x 1, top at 0
//   water      water      animated sea tile, 1 x 1, surface at 0
//   sky        sky        the sky dome behind everything (its colour tints the horizon)
//   building   static     block of flats, 8 wide, 12 tall, 8 deep, base at 0
//   house      static     house with a pitched roof, 6 x 5 x 7, base at 0
//   hut        static     beach hut, 3 x 3 x 3, base at 0
//   fence      static     fence section along X, 2 long, 1 tall, base at 0
//   wall       static     stone wall section along X, 4 long, 1.5 tall, base at 0
//   ball       static     beach ball, diameter 0.6, centred
//   prop       static     wooden crate, 1 x 1 x 1, base at 0
//   crate      static     same as prop
//   barrel     static     barrel, 0.7 wide, 1 tall, base at 0
//   rock       static     boulder, about 1.6 wide, 1 tall, base at 0
//   tree       static     pine tree, 5 tall, base at 0
//   palm       static     palm tree, 6 tall, base at 0
//   umbrella   static     beach umbrella, 2.4 tall, base at 0
//   lamp       static     street lamp, 4 tall, base at 0
//   target     static     flat ring marker, 2 wide, on the ground
//   hill       static     grassy mound, 1 wide, 1 tall, base at 0 (scale
//                         it to size; the scenery at the world's edges)
//   pier       static     wooden landing stage filling a unit box, centred
//                         (scale it to its collider)
//   person     biped      person, 1.8 tall, feet at 0 (shirt = body colour)
//
// Rigs decide the procedural motion: bipeds and quadrupeds swing their legs
// and bob when moving, lunge when attacking, flinch when hurt, hop when
// jumping and lie down when dead; vehicles rock on the water or spin their
// wheels; static models do not move.
#include <span>
#include <string_view>

namespace engine {

enum class ModelRig { Static, Ground, Water, Sky, Biped, Quadruped, Vehicle, Wheeled };

struct ModelInfo {
  std::string_view name;
  ModelRig rig;
};

struct Model;
/// Builds a model's parts (the tools are in model_builders.h).
using ModelBuilder = void (*)(Model&);

/// A model of the library: its name and rig, and how it is built.
struct ModelDefinition {
  ModelInfo info;
  ModelBuilder build;
};

/// Every model name: the table above in its order, then the models added.
std::span<const ModelInfo> modelCatalog();
/// The catalogue entry of `name`, or null when the library has no such model.
const ModelInfo* findModel(std::string_view name);
/// Adds a model under its name. The same model again changes nothing; a
/// name the library has for another model is refused (false). `info.name`
/// must outlive the program (a string literal). Add before drawing starts.
bool addModel(const ModelDefinition& model);

}  // namespace engine

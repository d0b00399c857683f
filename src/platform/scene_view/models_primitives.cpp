// Primitives and ground tiles of the model library.
#include <cmath>

#include "platform/scene_view/model_builders.h"

namespace engine::models {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

/// A tile of `cells` x `cells` patches whose shade varies a little, so a
/// large scaled tile does not read as one flat colour.
void tile(Model& m, float half, int cells, Color base, float variation) {
  ModelPart& p = addPart(m);
  ShapeBuilder s(p);
  float step = 2 * half / float(cells);
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      uint32_t h = uint32_t(i * 73856093) ^ uint32_t(j * 19349663);
      float k = 1 + variation * (float(h % 1000) / 500.0f - 1);
      s.paint({base.r * k, base.g * k, base.b * k, 1}, true);
      s.patch(-half + i * step, -half + j * step, -half + (i + 1) * step, -half + (j + 1) * step, 0);
    }
  m.shadowRadius = 0;
}

}  // namespace

void buildBox(Model& m) {
  ShapeBuilder(addPart(m)).paint(kWhite, true).box({}, {1, 1, 1});
  m.shadowRadius = 0.75f;
}

void buildSphere(Model& m) {
  ShapeBuilder(addPart(m)).paint(kWhite, true).sphere({}, {0.5f, 0.5f, 0.5f}, 14, 9);
  m.shadowRadius = 0.5f;
}

void buildCapsule(Model& m) {
  ShapeBuilder s(addPart(m));
  s.paint(kWhite, true);
  s.tube({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f, 0.5f, 14);
  s.sphere({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 14, 8);
  s.sphere({0, -0.5f, 0}, {0.5f, 0.5f, 0.5f}, 14, 8);
  m.shadowRadius = 0.5f;
}

void buildCylinder(Model& m) {
  ShapeBuilder(addPart(m)).paint(kWhite, true).tube({0, -1, 0}, {0, 1, 0}, 0.5f, 0.5f, 16);
  m.shadowRadius = 0.5f;
}

void buildPlane(Model& m) { tile(m, 5, 10, rgb(0x8c9a80), 0.05f); }
void buildGround(Model& m) { tile(m, 0.5f, 12, rgb(0x6fae4f), 0.025f); }
void buildBeach(Model& m) { tile(m, 0.5f, 12, rgb(0xe2cf98), 0.012f); }

void buildRoad(Model& m) {
  tile(m, 0.5f, 4, rgb(0x55585c), 0.03f);
  ShapeBuilder s(m.parts.front());
  s.paint(rgb(0xf2f2e8));
  for (int i = 0; i < 5; ++i) s.patch(-0.015f, -0.5f + i * 0.2f, 0.015f, -0.5f + i * 0.2f + 0.1f, 0.002f);
}

void buildWater(Model& m) {
  // A fine grid: the vertex shader moves its points to make the waves.
  ModelPart& p = addPart(m);
  ShapeBuilder s(p);
  s.paint(rgb(0x2f86c8, 0.82f), true);
  constexpr int cells = 24;
  float step = 1.0f / cells;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j)
      s.patch(-0.5f + i * step, -0.5f + j * step, -0.5f + (i + 1) * step, -0.5f + (j + 1) * step, 0);
}

void buildSky(Model& m) {
  // The sky is drawn as the background; the model only carries its name.
  addPart(m);
}

}  // namespace engine::models

/*
 * Samples solid shapes into a surface height and a clearance for each square cell, then answers
 * position queries from those values. The build takes heights first, marks blocked cells from
 * them, and turns the blocked cells into distances last, so each stage needs the one before it
 * complete. Queries map a point to a cell through the origin and cell size, with -1 standing for
 * off the grid. Before a build, or after one with no shapes, they give their fallback, false or
 * -1.
 */
#include "platform/navigation/nav_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Lower than any real height, so the first ray hit replaces it through std::max, and a cell beside
// missing ground fails the drop test.
constexpr float kNoGround = -std::numeric_limits<float>::infinity();
}

void NavGrid::build(const std::vector<WorldShape>& shapes, const Settings& s) {
  width_ = depth_ = 0;
  cells_.clear();
  climb_ = s.maxClimb;
  if (shapes.empty()) return;

  std::vector<Aabb> boxes;
  boxes.reserve(shapes.size());
  Aabb all = boundsOf(shapes.front());
  for (const WorldShape& sh : shapes) {
    boxes.push_back(boundsOf(sh));
    const Aabb& b = boxes.back();
    all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y), std::min(all.min.z, b.min.z)};
    all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y), std::max(all.max.z, b.max.z)};
  }
  float sx = all.max.x - all.min.x, sz = all.max.z - all.min.z;
  // The area bound caps the cell count: 2048 by 2048 units with 1048576 cells gives sqrt(4) * 1.01
  // = 2.02. The extra 1% makes room for rounding up and the border ring: 1016 * 1016 = 1032256
  // cells here.
  cell_ = std::max(s.cellSize, std::sqrt(sx * sz / float(std::max<size_t>(1, s.maxCells))) * 1.01f);
  // One empty ring around the scenery: the edge of the world is a wall.
  originX_ = all.min.x - cell_;
  originZ_ = all.min.z - cell_;
  width_ = int(std::ceil(sx / cell_)) + 2;
  depth_ = int(std::ceil(sz / cell_)) + 2;
  const size_t n = size_t(width_) * size_t(depth_);
  std::vector<float> height(n, kNoGround);
  std::vector<uint8_t> blocked(n, 0);

  // Calls fn for each cell the box touches seen from above, both ends included and clamped to the
  // grid.
  auto footprint = [&](const Aabb& b, auto&& fn) {
    int x0 = std::max(0, int(std::floor((b.min.x - originX_) / cell_)));
    int x1 = std::min(width_ - 1, int(std::floor((b.max.x - originX_) / cell_)));
    int z0 = std::max(0, int(std::floor((b.min.z - originZ_) / cell_)));
    int z1 = std::min(depth_ - 1, int(std::floor((b.max.z - originZ_) / cell_)));
    for (int iz = z0; iz <= z1; ++iz)
      for (int ix = x0; ix <= x1; ++ix) fn(ix, iz);
  };

  // Surface: the highest top met by a vertical ray through each cell centre.
  for (size_t k = 0; k < shapes.size(); ++k) {
    const Aabb& b = boxes[k];
    footprint(b, [&](int ix, int iz) {
      Vec3 c = flatCenter(index(ix, iz));
      // The ray starts 0.01 above the box and ends 0.01 below it, so faces lying exactly on the
      // bounds are still hit. Its direction has length 1, so origin.y - t is the height of the
      // hit.
      Vec3 origin{c.x, b.max.y + 0.01f, c.z};
      float t;
      if (raycastShape(shapes[k], origin, {0, -1, 0}, b.max.y - b.min.y + 0.02f, t)) {
        float& h = height[size_t(index(ix, iz))];
        h = std::max(h, origin.y - t);
      }
    });
  }
  // Blocked: no ground; a drop of more than the climb to a neighbour (the top
  // of a wall, the lip of a cliff); or something solid in the space an agent
  // needs above the ground (catches walls thinner than a cell).
  for (int iz = 0; iz < depth_; ++iz)
    for (int ix = 0; ix < width_; ++ix) {
      int i = index(ix, iz);
      float h = height[size_t(i)];
      if (h == kNoGround) {
        blocked[size_t(i)] = 1;
        continue;
      }
      const int nx[4] = {ix - 1, ix + 1, ix, ix};
      const int nz[4] = {iz, iz, iz - 1, iz + 1};
      for (int k = 0; k < 4; ++k) {
        // Only drops count, so a wall blocks its own top and not the floor beside it: with a climb
        // of 0.45, a top at 1.0 next to floor at 0 is blocked because 0 < 0.55. Leaving the grid
        // counts as a drop, which blocks every border cell.
        if (nx[k] < 0 || nz[k] < 0 || nx[k] >= width_ || nz[k] >= depth_ ||
            height[size_t(index(nx[k], nz[k]))] < h - climb_) {
          blocked[size_t(i)] = 1;
          break;
        }
      }
    }
  for (size_t k = 0; k < shapes.size(); ++k) {
    const Aabb& b = boxes[k];
    footprint(b, [&](int ix, int iz) {
      int i = index(ix, iz);
      float h = height[size_t(i)];
      // A top within the climb can be stepped onto, which also exempts the ground itself, and a
      // bottom at head height or above can be walked under. Neither needs the overlap test.
      if (blocked[size_t(i)] || b.max.y <= h + climb_ || b.min.y >= h + s.agentHeight) return;
      WorldShape column;
      column.kind = ShapeKind::Box;
      // The column spans from the climb to head height. With ground at 0, climb 0.45 and height
      // 1.8, its centre is 1.125 and its half height 0.675, so it covers 0.45 to 1.8.
      column.center = flatCenter(i) + Vec3{0, h + climb_ + (s.agentHeight - climb_) * 0.5f, 0};
      column.halfExtents = {cell_ * 0.5f, (s.agentHeight - climb_) * 0.5f, cell_ * 0.5f};
      if (shapesOverlap(shapes[k], column)) blocked[size_t(i)] = 1;
    });
  }
  computeClearance(height, blocked);
}

// Two-pass chamfer distance transform (steps 1 and sqrt 2) from blocked cells.
void NavGrid::computeClearance(const std::vector<float>& height, const std::vector<uint8_t>& blocked) {
  const float inf = std::numeric_limits<float>::infinity();
  const float d1 = cell_, d2 = cell_ * 1.41421356f;
  std::vector<float> d(height.size(), inf);
  for (size_t i = 0; i < d.size(); ++i)
    if (blocked[i]) d[i] = 0;
  // Off-grid neighbours can be ignored because the border cells are blocked and already hold 0.
  auto relax = [&](int ix, int iz, int jx, int jz, float w) {
    if (jx < 0 || jz < 0 || jx >= width_ || jz >= depth_) return;
    float& a = d[size_t(index(ix, iz))];
    a = std::min(a, d[size_t(index(jx, jz))] + w);
  };
  // This order matters: the left cell and the previous row must already be updated, so that
  // distances travel across the whole grid in one pass. The second pass runs backwards to bring
  // them from the other side.
  for (int iz = 0; iz < depth_; ++iz)
    for (int ix = 0; ix < width_; ++ix) {
      relax(ix, iz, ix - 1, iz, d1);
      relax(ix, iz, ix, iz - 1, d1);
      relax(ix, iz, ix - 1, iz - 1, d2);
      relax(ix, iz, ix + 1, iz - 1, d2);
    }
  for (int iz = depth_ - 1; iz >= 0; --iz)
    for (int ix = width_ - 1; ix >= 0; --ix) {
      relax(ix, iz, ix + 1, iz, d1);
      relax(ix, iz, ix, iz + 1, d1);
      relax(ix, iz, ix + 1, iz + 1, d2);
      relax(ix, iz, ix - 1, iz + 1, d2);
    }
  // From the blocked cell's centre to its edge; free cells keep a positive
  // clearance so that 0 can mean blocked.
  cells_.resize(d.size());
  // With cells of 0.5, a free cell directly beside a blocked one has d = 0.5 and clearance 0.25;
  // one touching only at a corner gets about 0.457.
  for (size_t i = 0; i < d.size(); ++i)
    cells_[i] = {height[i], blocked[i] ? 0.0f : std::max(1e-3f, d[i] - cell_ * 0.5f)};
}

int NavGrid::cellAt(Vec3 p) const {
  if (empty()) return -1;
  // Floor, not a plain cast: a cast rounds towards zero and would put a point just left of the
  // origin in column 0.
  int ix = int(std::floor((p.x - originX_) / cell_));
  int iz = int(std::floor((p.z - originZ_) / cell_));
  if (ix < 0 || iz < 0 || ix >= width_ || iz >= depth_) return -1;
  return index(ix, iz);
}

Vec3 NavGrid::flatCenter(int i) const {
  return {originX_ + (float(column(i)) + 0.5f) * cell_, 0, originZ_ + (float(row(i)) + 0.5f) * cell_};
}

Vec3 NavGrid::center(int i) const {
  Vec3 c = flatCenter(i);
  float h = height(i);
  c.y = h == kNoGround ? 0.0f : h;
  return c;
}

float NavGrid::groundHeight(Vec3 p, float fallback) const {
  int i = cellAt(p);
  if (i < 0 || height(i) == kNoGround) return fallback;
  // Blend with the neighbours the agent could step to, so slopes are smooth.
  float fx = (p.x - originX_) / cell_ - 0.5f, fz = (p.z - originZ_) / cell_ - 0.5f;
  // Heights belong to cell centres, hence the half-cell shift. At 1.1 from the origin with cells
  // of 0.5, fx is 1.7, so columns 1 and 2 weigh 0.3 and 0.7.
  int x0 = int(std::floor(fx)), z0 = int(std::floor(fz));
  float tx = fx - float(x0), tz = fz - float(z0);
  float h0 = height(i), sum = 0, wsum = 0;
  for (int dz = 0; dz <= 1; ++dz)
    for (int dx = 0; dx <= 1; ++dx) {
      int cx = x0 + dx, cz = z0 + dz;
      if (cx < 0 || cz < 0 || cx >= width_ || cz >= depth_) continue;
      float h = height(index(cx, cz));
      // Compared with the point's own cell, so a wall top or a cliff foot nearby does not bend the
      // ground here. Dividing by wsum below makes up for the weights skipped.
      if (h == kNoGround || std::fabs(h - h0) > climb_) continue;
      float w = (dx ? tx : 1 - tx) * (dz ? tz : 1 - tz);
      sum += h * w;
      wsum += w;
    }
  return wsum > 1e-6f ? sum / wsum : h0;
}

bool NavGrid::lineClear(Vec3 a, Vec3 b, float radius) const {
  Vec3 d{b.x - a.x, 0, b.z - a.z};
  float len = length(d);
  // Samples lie at most half a cell apart, so one step cannot jump over a column or row. The
  // minimum of 1 avoids dividing by zero when a and b coincide.
  int steps = std::max(1, int(std::ceil(len / (cell_ * 0.5f))));
  int prev = cellAt(a);
  if (prev < 0) return false;
  for (int k = 1; k <= steps; ++k) {
    int c = cellAt(a + d * (float(k) / float(steps)));
    if (c == prev) continue;
    // The start cell is never tested for radius, only the cells entered after it. passable must
    // come first: it rejects -1 before canStep uses it as an index.
    if (!passable(c, radius) || !canStep(prev, c)) return false;
    prev = c;
  }
  return true;
}

int NavGrid::nearestPassable(Vec3 p, float radius, float maxDistance) const {
  if (empty()) return -1;
  int i = cellAt(p);
  if (passable(i, radius)) return i;
  // Left unclamped, so that a point off the grid can still find cells inside it.
  int cx = int(std::floor((p.x - originX_) / cell_)), cz = int(std::floor((p.z - originZ_) / cell_));
  int rings = int(std::ceil(maxDistance / cell_));
  int best = -1;
  float bestD = INFINITY;
  for (int r = 1; r <= rings; ++r) {
    for (int dz = -r; dz <= r; ++dz)
      for (int dx = -r; dx <= r; ++dx) {
        // Visits just the rim of the square; the inner cells were covered by smaller rings.
        if (std::max(std::abs(dx), std::abs(dz)) != r) continue;
        int x = cx + dx, z = cz + dz;
        if (x < 0 || z < 0 || x >= width_ || z >= depth_) continue;
        int c = index(x, z);
        if (!passable(c, radius)) continue;
        Vec3 q = center(c);
        float dd = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
        if (dd < bestD) bestD = dd, best = c;
      }
    // A ring further out cannot beat a find closer than its inner radius.
    if (best >= 0 && std::sqrt(bestD) <= float(r) * cell_) break;
  }
  // Distances run to cell centres, so one cell of slack is allowed: 3.0 with cells of 0.5 accepts
  // up to 3.5. With nothing found, bestD is still infinite and the result is -1.
  return bestD <= (maxDistance + cell_) * (maxDistance + cell_) ? best : -1;
}

}  // namespace engine

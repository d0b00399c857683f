#pragma once
// The model gallery: every model of the catalogue (model_catalog.h) drawn by
// the world renderer from four sides (front, left, back, right) on one sheet
// per model, plus a row of poses (walk, run, attack, dead) for the animated
// rigs. Each view is also drawn without its model, and the pixels that
// differ are counted, so a caller can tell an empty view from a drawn one.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/status.h"

namespace engine::gfx {

/// What one view of one model showed.
struct GalleryView {
  std::string model;
  std::string view;  // "front", "left", "back", "right", "walk", "run", "attack", "dead"
  int coveredPixels = 0;
};

/// Draws every model's sheet into `outDir` as <model>.png (needs no window:
/// it opens a hidden one). An error of one line otherwise.
Status renderModelGallery(const std::filesystem::path& outDir, std::vector<GalleryView>& views);

}  // namespace engine::gfx

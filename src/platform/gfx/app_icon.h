#pragma once
// The game's icon (the installed page's and the desktop's): the predator's
// head drawn by the world renderer, square, at any size.
#include <filesystem>

#include "platform/base/status.h"

namespace engine::gfx {

/// Draws the icon, `size` pixels square, into `file` as a PNG (opens a hidden
/// window). An error of one line otherwise.
Status renderAppIcon(const std::filesystem::path& file, int size);

}  // namespace engine::gfx

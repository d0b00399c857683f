#pragma once
// The browser build's probe for its test (tests/web/play_in_browser.js): a
// JSON picture of the game the page reads as Module._predatorProbe(width,
// height). It only reads; the test plays by touch events alone. On the
// desktop installWebProbe does nothing.
namespace engine {
class World;
}

namespace cli {

/// Lets the page's probe read `world` from now on.
void installWebProbe(engine::World& world);

}  // namespace cli

#pragma once
// Every test program's main (test_main.cpp) installs the game and then the
// program's own test component types, once, before the first test.
namespace engine {
class TypeRegistry;
}

/// A test program's own component types. A program that has some defines
/// this; the others get test_main.cpp's empty stand-in.
void registerTestTypes(engine::TypeRegistry& types);

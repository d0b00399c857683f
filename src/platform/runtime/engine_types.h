#pragma once
// The engine's own component types (colliders, bodies, cameras, motors, NPC
// agents, minimap, interface, audio sources...), registered by name.
namespace engine {

class TypeRegistry;

/// Registers every engine component type in `types`; again changes nothing.
void registerEngineTypes(TypeRegistry& types);

}  // namespace engine

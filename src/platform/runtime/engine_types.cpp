/*
 * Ties the engine's component types to the names scene files use for them. Each add builds the
 * type's record at once by calling its static reflect(), which is why the component headers are
 * needed here in full. The results of add are not looked at: a refusal shows only as a log line,
 * and the first registration stays.
 */
#include "platform/runtime/engine_types.h"

#include "platform/components/animator.h"
#include "platform/audio.h"
#include "platform/cameras/follow_camera.h"
#include "platform/cameras/orbit_camera.h"
#include "platform/components/clip_animation.h"
#include "platform/controls/settings_screen.h"
#include "platform/components/grid_layout.h"
#include "platform/interface/device_variant.h"
#include "platform/minimap/minimap_controller.h"
#include "platform/minimap/minimap_marker.h"
#include "platform/motors/character_motor.h"
#include "platform/motors/stick_motor.h"
#include "platform/navigation/nav_agent.h"
#include "platform/npc/npc_controller.h"
#include "platform/npc/npc_projectile.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/navigation/play_area.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflection.h"
#include "platform/components/render_model.h"
#include "platform/components/ui.h"

namespace engine {

// typeInfoOf<T>() dereferences a slot that add fills, so this must run before the record of one of
// these types is asked for. The order of the lines does not matter to add, as each type has its
// own slot and name.
void registerEngineTypes(TypeRegistry& types) {
  // Noted so that the message about an unknown component type can point here.
  types.noteRegisteredIn("src/platform/runtime/engine_types.cpp");
  // ---- Scene objects, rendering and animation
  types.add<MeshRenderer>("MeshRenderer");
  types.add<Camera>("Camera");
  types.add<ParticleEffect>("ParticleEffect");
  types.add<Animator>("Animator");
  // The string is the lookup key, not the C++ name: change it and files that use the old one name
  // an unknown type.
  types.add<Animation>("Animation");
  types.add<AudioSource>("AudioSource");

  // ---- Physics and navigation
  types.add<BoxCollider>("BoxCollider");
  types.add<SphereCollider>("SphereCollider");
  types.add<CapsuleCollider>("CapsuleCollider");
  types.add<Rigidbody>("Rigidbody");
  types.add<CharacterController>("CharacterController");
  types.add<PlayArea>("PlayArea");
  types.add<NavMeshAgent>("NavMeshAgent");

  // ---- Cameras and motors
  types.add<FollowCamera>("FollowCamera");
  types.add<OrbitCamera>("OrbitCamera");
  types.add<CharacterMotor>("CharacterMotor");
  types.add<StickMotor>("StickMotor");

  // ---- NPC agents and the minimap
  types.add<NpcController>("NpcController");
  types.add<NpcProjectile>("NpcProjectile");
  types.add<MinimapController>("MinimapController");
  types.add<MinimapMarker>("MinimapMarker");

  // ---- Interface
  types.add<Canvas>("Canvas");
  types.add<RectTransform>("RectTransform");
  types.add<Image>("Image");
  types.add<Text>("Text");
  types.add<Button>("Button");
  types.add<Toggle>("Toggle");
  types.add<GridLayout>("GridLayout");
  types.add<DeviceVariant>("DeviceVariant");
  types.add<SettingsScreen>("SettingsScreen");
}

}  // namespace engine

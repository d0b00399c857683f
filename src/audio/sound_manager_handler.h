#pragma once
// SoundManager_Handler: the scripted flow's one audio component. Holds the
// music and interface clips and three sources, survives scene loads, and
// plays, stops and turns down what the menu and the level flow ask for.
// Callers reach it through `soundManagerInstance`.
#include "platform/audio.h"
#include "platform/component.h"
#include "platform/reflection_types.h"

class SoundManager_Handler : public engine::Component {  // given
 public:
  static void reflect(engine::TypeBuilder<SoundManager_Handler>& t);

  engine::AudioClipRef mainMenuSound;
  engine::AudioClipRef gamePlaySound;
  engine::AudioClipRef buttonClicksSound;  // given: beside buttonClickAudioSource
  engine::AudioClipRef levelCompleteSound;
  engine::AudioClipRef levelFailedSound;
  engine::Ref<engine::AudioSource> musicAudioSource;
  engine::Ref<engine::AudioSource> buttonClickAudioSource;
  engine::Ref<engine::AudioSource> levelComplete_FailAudioSource;
  /// The live manager; empty once it was destroyed.
  static engine::Ref<SoundManager_Handler> soundManagerInstance;

  /// Menu music on the music source, from its beginning.
  void playMusic_MainMenu();
  /// Level music on the music source, from its beginning.
  void playMusic_Gameplay();
  /// Stops the music source, whatever it plays.
  void stopMusic_Gameplay();
  /// Plays the music source again; its clip starts over.
  void resumeMusic_Gameplay();
  /// Sets the music source's volume (0..1); nothing sets it back.
  void changeMusic_Volume(float temp);
  /// The click; the click source's own clip wins over `buttonClicksSound`.
  void playButtonClickSound();
  /// The level-complete sound (shares its source with the fail sound).
  void playlevelCompleteSound();  // given
  /// The level-fail sound (shares its source with the complete sound).
  void playlevelFailSound();  // given

  void awake() override;

 private:
  engine::AudioSource* source(const engine::Ref<engine::AudioSource>& ref, const char* field) const;
  void playClip(const engine::Ref<engine::AudioSource>& ref, const char* field, const engine::AudioClipRef& clip);
};

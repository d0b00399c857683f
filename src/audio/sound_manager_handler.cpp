/*
 * Routes the menu and level sounds through three audio sources assigned as fields. The first
 * manager to wake registers itself in a static reference and outlives scene loads; later ones
 * remove their object. The clip-changing methods share one path: source() resolves the reference
 * or logs and gives null, then playClip() puts the clip on the source and starts it. Both music
 * tracks share a source, as do the two level-end sounds, so starting one replaces the other's
 * clip.
 */
#include "audio/sound_manager_handler.h"

#include <string>

#include "audio/game_clips.h"
#include "platform/base/log.h"
#include "platform/reflection.h"
#include "platform/world.h"

void SoundManager_Handler::reflect(engine::TypeBuilder<SoundManager_Handler>& t) {
  t.field("mainMenuSound", &SoundManager_Handler::mainMenuSound)
      .field("gamePlaySound", &SoundManager_Handler::gamePlaySound)
      .field("buttonClicksSound", &SoundManager_Handler::buttonClicksSound)
      .field("levelCompleteSound", &SoundManager_Handler::levelCompleteSound)
      .field("levelFailedSound", &SoundManager_Handler::levelFailedSound)
      .field("musicAudioSource", &SoundManager_Handler::musicAudioSource)
      .field("buttonClickAudioSource", &SoundManager_Handler::buttonClickAudioSource)
      .field("levelComplete_FailAudioSource", &SoundManager_Handler::levelComplete_FailAudioSource)
      .operation("playMusic_MainMenu", &SoundManager_Handler::playMusic_MainMenu)
      .operation("playMusic_Gameplay", &SoundManager_Handler::playMusic_Gameplay)
      .operation("stopMusic_Gameplay", &SoundManager_Handler::stopMusic_Gameplay)
      .operation("resumeMusic_Gameplay", &SoundManager_Handler::resumeMusic_Gameplay)
      .operation("changeMusic_Volume", &SoundManager_Handler::changeMusic_Volume)
      .operation("playButtonClickSound", &SoundManager_Handler::playButtonClickSound)
      .operation("playlevelCompleteSound", &SoundManager_Handler::playlevelCompleteSound)
      .operation("playlevelFailSound", &SoundManager_Handler::playlevelFailSound);
}

// One reference serves the whole process; it is not kept per world.
engine::Ref<SoundManager_Handler> SoundManager_Handler::soundManagerInstance;

void SoundManager_Handler::awake() {
  if (!soundManagerInstance) {
    soundManagerInstance = engine::Ref<SoundManager_Handler>(this);
    world().dontDestroyOnLoad(gameObject());
    // Booted worlds have the clips already; a bare world (tests, tools) gets them here.
    game::audio::addGameClips(world().audio());
  } else {
    // Removes the whole object, not just this component, so anything else on a duplicate's object
    // goes too.
    world().destroy(gameObject());
  }
}

// Turns a source reference into a pointer, or logs `field` and returns null; callers have to test
// the result before using it.
engine::AudioSource* SoundManager_Handler::source(const engine::Ref<engine::AudioSource>& ref,
                                                  const char* field) const {
  engine::AudioSource* s = ref.get();
  if (!s) engine::log(std::string("SoundManager_Handler: ") + field + " is not set; the sound is skipped");
  return s;
}

void SoundManager_Handler::playClip(const engine::Ref<engine::AudioSource>& ref, const char* field,
                                    const engine::AudioClipRef& clip) {
  if (engine::AudioSource* s = source(ref, field)) {
    // The clip goes in before play(), which starts whatever the source holds at that moment.
    s->clip = clip;
    s->play();
  }
}

void SoundManager_Handler::playMusic_MainMenu() { playClip(musicAudioSource, "musicAudioSource", mainMenuSound); }

void SoundManager_Handler::playMusic_Gameplay() { playClip(musicAudioSource, "musicAudioSource", gamePlaySound); }

void SoundManager_Handler::stopMusic_Gameplay() {
  if (engine::AudioSource* s = source(musicAudioSource, "musicAudioSource")) s->stop();
}

void SoundManager_Handler::resumeMusic_Gameplay() {
  // Starts whichever clip was set last, so after playMusic_MainMenu() this plays the menu music
  // again.
  if (engine::AudioSource* s = source(musicAudioSource, "musicAudioSource")) s->play();
}

void SoundManager_Handler::changeMusic_Volume(float temp) {
  if (engine::AudioSource* s = source(musicAudioSource, "musicAudioSource")) s->setVolume(temp);
}

void SoundManager_Handler::playButtonClickSound() {
  engine::AudioSource* s = source(buttonClickAudioSource, "buttonClickAudioSource");
  if (!s) return;
  // The first click on an empty source copies the clip over; later changes to buttonClicksSound
  // have no effect while the source keeps that clip.
  if (s->clip.empty()) s->clip = buttonClicksSound;
  s->play();
}

void SoundManager_Handler::playlevelCompleteSound() {
  playClip(levelComplete_FailAudioSource, "levelComplete_FailAudioSource", levelCompleteSound);
}

void SoundManager_Handler::playlevelFailSound() {
  playClip(levelComplete_FailAudioSource, "levelComplete_FailAudioSource", levelFailedSound);
}

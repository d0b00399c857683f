/*
 * Looks up the audio source on its own object at each press and logs the object's name when there
 * is none.
 */
#include "audio/sound_play.h"

#include "platform/audio.h"
#include "platform/base/log.h"
#include "platform/reflection.h"

void SoundPlay::reflect(engine::TypeBuilder<SoundPlay>& t) { t.operation("OnClick", &SoundPlay::OnClick); }

void SoundPlay::OnClick() {
  if (auto* source = getComponent<engine::AudioSource>())
    source->play();
  else
    engine::log("SoundPlay on \"" + gameObject().name() + "\" has no audio source to play");
}

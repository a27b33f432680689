// Sounds. The sound device opens at the first load, so a game without
// sounds never touches audio, and sounds load before the window opens; a
// shutdown frees every sound and closes the device.
#include "kit/sdl/sdl_kit_impl.h"
#include "kit/sdl/sound/sound_system.h"

namespace orvo::sdl {

void SdlKit::SoundSystemDeleter::operator()(SoundSystem* system) const { delete system; }

SoundSystem& SdlKit::soundSystem() {
  if (!sound_) sound_.reset(new SoundSystem());
  return *sound_;
}

void SdlKit::shutdownSound() {
  if (sound_) sound_->close();
}

bool SdlKit::soundDeviceOpen() const { return sound_ && sound_->deviceOpen(); }

int SdlKit::loadSound(const char* sjisFileName, int bufferCount) {
  return soundSystem().load(sjisFileName, bufferCount);
}

// No sound is live before the first load, so nothing needs the device.
int SdlKit::getSoundFrequency(int sound) { return sound_ ? sound_->ownFrequency(sound) : -1; }
int SdlKit::setSoundFrequency(int hertz, int sound) {
  return sound_ ? sound_->setFrequency(hertz, sound) : -1;
}
int SdlKit::playSound(int sound, int playType, int fromStart) {
  return sound_ ? sound_->play(sound, playType, fromStart) : -1;
}
int SdlKit::stopSound(int sound) { return sound_ ? sound_->stop(sound) : -1; }
int SdlKit::setSoundVolume(int volume, int sound) {
  return sound_ ? sound_->setVolume(volume, sound) : -1;
}

}  // namespace orvo::sdl

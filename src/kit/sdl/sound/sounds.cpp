/*
 * Forwards the kit's sound calls to a SoundSystem that is created on the first load. Before that,
 * every call except load answers -1, and close does nothing.
 */
#include "kit/sdl/sound/sounds.h"

#include "kit/sdl/sound/sound_system.h"

namespace orvo::sdl {

Sounds::Sounds() = default;
Sounds::~Sounds() = default;

int Sounds::load(const char* sjisFileName, int bufferCount) {
  if (!system_) system_ = std::make_unique<SoundSystem>();
  return system_->load(sjisFileName, bufferCount);
}

int Sounds::frequency(int sound) { return system_ ? system_->ownFrequency(sound) : -1; }
int Sounds::setFrequency(int hertz, int sound) {
  return system_ ? system_->setFrequency(hertz, sound) : -1;
}
int Sounds::play(int sound, int playType, int fromStart) {
  return system_ ? system_->play(sound, playType, fromStart) : -1;
}
int Sounds::stop(int sound) { return system_ ? system_->stop(sound) : -1; }
int Sounds::setVolume(int volume, int sound) {
  return system_ ? system_->setVolume(volume, sound) : -1;
}

void Sounds::close() {
  // The SoundSystem itself is kept, so a later load reopens the device through it and handles keep
  // counting on.
  if (system_) system_->close();
}

bool Sounds::deviceOpen() const { return system_ && system_->deviceOpen(); }

}  // namespace orvo::sdl

/*
 * Keeps each loaded sound as one OpenAL buffer and a ring of sources that are made only when
 * needed. load opens the device on its first call, then decodes the file and uploads it. Without a
 * context the Sound is still stored, so its frequency, gain and pitch can still be read and set.
 * play takes the ring's next slot, and voiceFor makes that slot's source; when alGenSources fails,
 * reclaimIdleVoice takes a source that is not playing from any sound. Gain and pitch live on the
 * Sound and are pushed onto its made sources, and each AL call comes after makeCurrent.
 */
#include "kit/sdl/sound/sound_system.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/sdl/sound/sound_file.h"
#include "kit/sdl/sound/sound_levels.h"
#include "kit/sdl/sound/quiet_libraries.h"

namespace orvo::sdl {
namespace {

// Sources the context is asked for. Sources cost memory only once made, and
// play buffers make theirs on their first play, so a game may load many
// sounds; the mixer works only on those that play.
constexpr ALCint kMonoSources = 3072;
// Both counts are passed as context attributes in openDevice.
constexpr ALCint kStereoSources = 1024;

// The only play types play accepts; any other is refused with -1.
constexpr int kPlayOnce = 1;
constexpr int kPlayLooped = 3;

}  // namespace

struct SoundSystem::Sound {
  int ownHertz = 0;
  ALuint buffer = 0;            // 0 without a device
  std::vector<ALuint> voices;   // one per play buffer; 0 until its first play
  // Wraps modulo voices.size(). last stays -1 until a play succeeds, so the continue path in play
  // is skipped before then.
  int next = 0;                 // the play buffer of the next play
  int last = -1;                // the play buffer of the latest play
  float gain = 1.0f;
  float pitch = 1.0f;
};

// The kit is made before the game starts any thread.
SoundSystem::SoundSystem() { quietSoundLibraries(); }

SoundSystem::~SoundSystem() { close(); }

void SoundSystem::openDevice() {
  // A failed open is not retried until close resets deviceTried_.
  if (deviceTried_) return;
  deviceTried_ = true;
  device_ = alcOpenDevice(nullptr);
  if (device_) {
    const ALCint attributes[] = {ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES,
                                 kStereoSources, 0};
    context_ = alcCreateContext(device_, attributes);
    // A context that cannot be made current is destroyed, so the device is closed below and the
    // system plays silently.
    if (context_ && alcMakeContextCurrent(context_) != ALC_TRUE) {
      alcDestroyContext(context_);
      context_ = nullptr;
    }
  }
  if (!context_) {
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
    std::fprintf(stderr, "orvorun: no sound device; sounds play silently\n");
  }
}

void SoundSystem::close() {
  if (context_) {
    // Sources and buffers are deleted while their own context is current.
    makeCurrent();
    for (auto& [handle, sound] : sounds_) {
      for (ALuint voice : sound->voices) {
        if (voice != 0) alDeleteSources(1, &voice);
      }
      if (sound->buffer != 0) alDeleteBuffers(1, &sound->buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
  // Lets the next load open the device again. nextHandle_ is not reset, so handles from before the
  // close stay dead.
  deviceTried_ = false;
  sounds_.clear();
}

// Another kit (in tests) may have made its own context current meanwhile.
void SoundSystem::makeCurrent() const {
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

SoundSystem::Sound* SoundSystem::find(int handle) const {
  auto it = sounds_.find(handle);
  return it == sounds_.end() ? nullptr : it->second.get();
}

int SoundSystem::load(const char* sjisFileName, int bufferCount) {
  openDevice();
  DecodedSound decoded;
  if (!decodeSoundFile(sjisFileName, decoded)) return -1;
  auto sound = std::make_unique<Sound>();
  sound->ownHertz = decoded.hertz;
  // A bufferCount of 0 gives 1 slot, and a bufferCount of 50 gives 32 slots.
  sound->voices.assign(static_cast<std::size_t>(std::clamp(bufferCount, 1, kMaxPlayBuffers)), 0);
  if (context_) {
    makeCurrent();
    // Clears any earlier error, so the check after alGenBuffers sees only its own.
    alGetError();
    alGenBuffers(1, &sound->buffer);
    if (alGetError() != AL_NO_ERROR) return -1;
    alBufferData(sound->buffer, decoded.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 decoded.samples.data(),
                 static_cast<ALsizei>(decoded.samples.size() * sizeof(std::int16_t)),
                 decoded.hertz);
    if (alGetError() != AL_NO_ERROR) {
      // The buffer is freed here; the Sound is freed with its unique_ptr, and no handle is used
      // up.
      alDeleteBuffers(1, &sound->buffer);
      return -1;
    }
  }
  // Handles only count up, and only a successful load takes one.
  const int handle = nextHandle_++;
  sounds_.emplace(handle, std::move(sound));
  return handle;
}

int SoundSystem::ownFrequency(int handle) const {
  const Sound* sound = find(handle);
  return sound ? sound->ownHertz : -1;
}

int SoundSystem::setFrequency(int hertz, int handle) {
  Sound* sound = find(handle);
  if (!sound) return -1;
  // 22050 Hz against 44100 Hz gives 0.5, and a setting of 50 Hz is raised to 100 Hz first.
  sound->pitch = soundPitch(hertz, sound->ownHertz);
  // Without a context the setting is only stored and the call still succeeds.
  if (!context_) return 0;
  makeCurrent();
  for (ALuint voice : sound->voices) {
    // Slots without a source yet get the stored pitch when play makes one.
    if (voice != 0) alSourcef(voice, AL_PITCH, sound->pitch);
  }
  return 0;
}

int SoundSystem::setVolume(int volume, int handle) {
  Sound* sound = find(handle);
  if (!sound) return -1;
  // Volume 127 gives (127/255)^2, about 0.248.
  sound->gain = soundGain(volume);
  if (!context_) return 0;
  makeCurrent();
  for (ALuint voice : sound->voices) {
    if (voice != 0) alSourcef(voice, AL_GAIN, sound->gain);
  }
  return 0;
}

int SoundSystem::stop(int handle) {
  Sound* sound = find(handle);
  if (!sound) return -1;
  if (!context_) return 0;
  makeCurrent();
  for (ALuint voice : sound->voices) {
    // Stops every play buffer of the sound, not just the latest one.
    if (voice != 0) alSourceStop(voice);
  }
  return 0;
}

int SoundSystem::play(int handle, int playType, int fromStart) {
  Sound* sound = find(handle);
  if (!sound || (playType != kPlayOnce && playType != kPlayLooped)) return -1;
  if (!context_) return 0;
  makeCurrent();
  const ALint looping = playType == kPlayLooped ? AL_TRUE : AL_FALSE;
  // Without the from-start flag a play buffer that still plays goes on from
  // where it is; only its looping changes.
  if (fromStart == 0 && sound->last >= 0) {
    // The slot may hold 0 if another sound reclaimed its source; state then stays AL_STOPPED and a
    // fresh play follows.
    const ALuint current = sound->voices[static_cast<std::size_t>(sound->last)];
    ALint state = AL_STOPPED;
    if (current != 0) alGetSourcei(current, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      alSourcei(current, AL_LOOPING, looping);
      return 0;
    }
  }
  const int slot = sound->next;
  // With 3 slots, plays use slots 0, 1, 2, 0 and so on. next advances even when voiceFor then
  // fails.
  sound->next = (slot + 1) % static_cast<int>(sound->voices.size());
  const ALuint voice = voiceFor(*sound, slot);
  if (voice == 0) return -1;
  // A reused slot that is still playing is stopped and restarted, which cuts its earlier play.
  alSourceStop(voice);
  alSourcei(voice, AL_LOOPING, looping);
  // A new or reclaimed source carries none of this sound's settings, so they are set on every
  // play.
  alSourcef(voice, AL_GAIN, sound->gain);
  alSourcef(voice, AL_PITCH, sound->pitch);
  alSourcePlay(voice);
  // Recorded only after the source plays, for the continue check of the next play.
  sound->last = slot;
  return 0;
}

ALuint SoundSystem::voiceFor(Sound& sound, int slot) {
  ALuint& voice = sound.voices[static_cast<std::size_t>(slot)];
  if (voice != 0) return voice;
  alGetError();
  ALuint made = 0;
  alGenSources(1, &made);
  // When no new source can be made, an idle one is taken from any sound, possibly this one.
  if (alGetError() != AL_NO_ERROR || made == 0) made = reclaimIdleVoice();
  if (made == 0) return 0;
  // Binds this sound's buffer; a reclaimed source arrives with no buffer bound.
  alSourcei(made, AL_BUFFER, static_cast<ALint>(sound.buffer));
  voice = made;
  return voice;
}

ALuint SoundSystem::reclaimIdleVoice() {
  // Walks the sounds in handle order, so idle sources of the lowest handles are taken first.
  for (auto& [handle, other] : sounds_) {
    for (ALuint& voice : other->voices) {
      if (voice == 0) continue;
      // Starts as AL_PLAYING, so a source whose state query fails is left alone.
      ALint state = AL_PLAYING;
      alGetSourcei(voice, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) continue;
      const ALuint taken = voice;
      // Zeroing the owner's slot makes that owner make or reclaim a source the next time it plays
      // from this slot.
      voice = 0;
      alSourceStop(taken);
      alSourcei(taken, AL_BUFFER, 0);
      return taken;
    }
  }
  // 0 when every made source is playing.
  return 0;
}

}  // namespace orvo::sdl

#pragma once
// The kit's sound device and its table of live sounds. A sound is one
// decoded buffer and a few play buffers (mixer sources) that successive plays
// use in turn, so a sound started again before it ends overlaps itself.
//
// The device opens at the first load after construction or a close. Without
// any audio device the sounds still load and keep their settings; their
// operations then act silently. Handles count on across closes, so a handle
// from before a close never names a later sound.
#include <AL/al.h>
#include <AL/alc.h>

#include <map>
#include <memory>

namespace orvo::sdl {

// Play buffers a sound may have; a load asking for more gets this many.
inline constexpr int kMaxPlayBuffers = 32;

class SoundSystem {
 public:
  SoundSystem();
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  bool deviceOpen() const { return context_ != nullptr; }
  // Frees every sound and closes the device; safe to repeat.
  void close();

  // The kit's sound operations; -1 for a value that is no live sound handle.
  int load(const char* sjisFileName, int bufferCount);
  int ownFrequency(int handle) const;
  int setFrequency(int hertz, int handle);
  int play(int handle, int playType, int fromStart);
  int stop(int handle);
  int setVolume(int volume, int handle);

 private:
  struct Sound;

  // Opens the default device once; a failure leaves the system silent.
  void openDevice();
  Sound* find(int handle) const;
  void makeCurrent() const;
  // The mixer source of a play buffer, made on its first play; when the
  // device has no source left, one that plays nothing is taken from
  // whichever sound holds it. 0 when none can be had.
  ALuint voiceFor(Sound& sound, int slot);
  ALuint reclaimIdleVoice();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  bool deviceTried_ = false;
  std::map<int, std::unique_ptr<Sound>> sounds_;
  int nextHandle_ = 1;  // 0 and -1 are never handles
};

}  // namespace orvo::sdl

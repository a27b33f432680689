#pragma once
// The kit's sounds as the facade sees them. The sound device opens at the
// first load, so a game without sounds never touches audio, and sounds load
// before the window opens; a shutdown frees every sound and closes the
// device. Keeps OpenAL's headers away from those who include this.
#include <memory>

namespace orvo::sdl {

class SoundSystem;

class Sounds {
 public:
  Sounds();
  ~Sounds();
  Sounds(const Sounds&) = delete;
  Sounds& operator=(const Sounds&) = delete;

  // The Kit's sound calls, with their return values: -1 for a value that is
  // no live sound handle (none is before the first load).
  int load(const char* sjisFileName, int bufferCount);
  int frequency(int sound);
  int setFrequency(int hertz, int sound);
  int play(int sound, int playType, int fromStart);
  int stop(int sound);
  int setVolume(int volume, int sound);

  void close();
  // Whether the sounds play on an audio device (else silently).
  bool deviceOpen() const;

 private:
  std::unique_ptr<SoundSystem> system_;
};

}  // namespace orvo::sdl

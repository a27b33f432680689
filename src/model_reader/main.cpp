// orvorun-model-reader: reads models for the orvorun beside it, which starts
// it (see kit/sdl/model_reader/model_reader.h). It holds Assimp and none of
// the game's window, drawing or sound libraries, so that starting it costs
// a fraction of starting the game once more.
#include <cstdio>
#include <cstring>

#include "kit/sdl/model_reader/model_reader.h"
#include "platform/broken_pipes.h"

int main(int argc, char** argv) {
  orvo::platform::outliveBrokenPipes();
  if (argc != 2 || std::strcmp(argv[1], orvo::sdl::kModelReaderArgument) != 0) {
    std::fprintf(stderr, "%s: orvorun starts this program to read its models\n", orvo::sdl::kModelReaderProgram);
    return 2;
  }
  return orvo::sdl::runModelReader(orvo::sdl::kModelReaderSocket);
}

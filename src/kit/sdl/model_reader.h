#pragma once
// The model reader: this same program started again in a mode of its own,
// in which it reads models with Assimp for the game that started it. The
// game never runs Assimp itself: a model file that crashes, hangs or eats
// memory inside Assimp takes down the reader, not the game.
//
// The reader mode starts before main, when the program's only argument is
// modelReaderArgument() and the game's socket is descriptor
// kModelReaderSocket; it never returns to main.
#include <string>

#include "kit/model_wire/model_reply.h"
#include "kit/model_wire/reader_channel.h"

namespace orvo::sdl {

inline constexpr int kModelReaderSocket = 3;

// Defined beside the reader mode's entry, so that every program that can
// start a reader holds the entry too.
const char* modelReaderArgument();

// Reads models for the game until it closes the socket; the exit code.
int runModelReader(int socket);

// One model, every file it needs asked of the game.
model_wire::ModelReply readModel(model_wire::ReaderChannel& game, const std::string& sjisName);

}  // namespace orvo::sdl

#pragma once
// The model reader: a program of its own (orvorun-model-reader), or the game
// itself started again in a mode of its own, that reads models with Assimp
// for the game that started it. The game never runs Assimp itself: a model
// file that crashes, hangs or eats memory inside Assimp takes down the
// reader, not the game.
//
// Either way the reader's only argument is kModelReaderArgument and the
// game's socket is descriptor kModelReaderSocket.
#include <string>

#include "kit/model_wire/model_reply.h"
#include "kit/model_wire/reader_channel.h"

namespace orvo::sdl {

inline constexpr int kModelReaderSocket = 3;
inline constexpr char kModelReaderArgument[] = "--orvorun-model-reader";
// The reader program's file name, beside the game's own program.
inline constexpr char kModelReaderProgram[] = "orvorun-model-reader";

// Reads models for the game until it closes the socket, or until the game's
// thread that started the reader ends; the exit code.
int runModelReader(int socket);

// One model, every file it needs asked of the game.
model_wire::ModelReply readModel(model_wire::ReaderChannel& game, const std::string& sjisName);

}  // namespace orvo::sdl

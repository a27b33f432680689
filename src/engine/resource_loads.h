#pragma once
// Resource loads of the header pass: each turns a file (or a face name) into
// a kit handle stored in the numeric reference at the start of its line.
// Called for every header line that holds the keyword anywhere.

namespace orvo {

struct Engine;

void loadGraphLine(Engine& engine, char* line);   // "Loadgraph("
void loadSoundLine(Engine& engine, char* line);   // "Loadsound("
void loadModelLine(Engine& engine, char* line);   // "Loadmodel3D("
void loadFontLine(Engine& engine, char* line);    // "Loadfont("

}  // namespace orvo

// Placeholders: the loads come with their own handlers; the header pass
// already calls them at their steps.
#include "engine/resource_loads.h"

namespace orvo {

void loadGraphLine(Engine&, char*) {}
void loadSoundLine(Engine&, char*) {}
void loadModelLine(Engine&, char*) {}
void loadFontLine(Engine&, char*) {}

}  // namespace orvo

#pragma once
// The kit's log: lines that report trouble which is not shown to the player.
// By default each line goes to stderr; a sink can take them instead.
#include <functional>
#include <string_view>

namespace orvo::platform {

// Writes one log text (UTF-8, normally ending in "\n").
void writeKitLog(std::string_view utf8Text);

// Replaces where log texts go; an empty function restores stderr.
void setKitLogSink(std::function<void(std::string_view)> sink);

}  // namespace orvo::platform

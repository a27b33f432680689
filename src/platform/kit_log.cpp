/*
 * Sends log text to a replaceable sink, or to stderr when none is set. One mutex guards both
 * swapping the sink and every write, and the sink runs while it is held.
 */
#include "platform/kit_log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace orvo::platform {
namespace {

std::mutex sinkMutex;
std::function<void(std::string_view)> sink;

}  // namespace

void writeKitLog(std::string_view utf8Text) {
  std::lock_guard<std::mutex> hold(sinkMutex);
  if (sink) {
    sink(utf8Text);
    return;
  }
  std::fwrite(utf8Text.data(), 1, utf8Text.size(), stderr);
}

void setKitLogSink(std::function<void(std::string_view)> newSink) {
  std::lock_guard<std::mutex> hold(sinkMutex);
  sink = std::move(newSink);
}

}  // namespace orvo::platform

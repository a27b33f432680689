#pragma once
// What becomes of a write to an output whose reader has gone: a pipe into a
// pager that quit, `| head`, a sound device's command that ended.
namespace orvo::platform {

// From here on such a write fails with EPIPE instead of ending the process.
// Every program we ship calls it first: a lost stderr or sound output is
// never a reason for the game (or a tool) to stop; each writer treats the
// failure as it treats any other failed write.
void outliveBrokenPipes();

}  // namespace orvo::platform

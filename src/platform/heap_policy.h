#pragma once
// How the process's heap gives memory back to the system.
namespace orvo::platform {

// Keeps up to a bounded amount of freed heap memory for reuse instead of
// handing it back to the system at once. Call at start-up, before the
// window opens.
//
// Why: Mesa's software rasteriser bins every frame's triangles into tens of
// megabytes of 64 KB blocks on the drawing thread and frees them when the
// frame is rasterised. With glibc's default, adaptive thresholds each frame
// end trims that memory off the heap top and the next frame faults every
// page back in (zeroed by the kernel): thousands of page faults and brk
// calls a frame, more time than the drawing itself in a real window. Fixed
// thresholds keep the freed blocks for the next frame; the bound keeps an
// idle process from holding more than that.
void keepFreedMemoryForReuse();

}  // namespace orvo::platform

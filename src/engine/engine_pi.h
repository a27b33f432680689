#pragma once
// The engine's own pi. Scripts were tuned against it, not against the true
// value, and games compare results bit for bit with what they stored before:
// every conversion between degrees and radians uses this one.
namespace orvo {

inline constexpr double kPi = 3.14159265358979;

}  // namespace orvo

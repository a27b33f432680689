/*
 * Maps the number N written in a script's "$N(" to the handler that runs it. One constant array
 * holds every built-in as its number, a short name and a handler pointer, and entry N - 1 must
 * carry number N. Two compile-time checks stop the build if the array's length differs from
 * kBuiltinCount or any number is out of place. builtinList hands out the whole array as a span.
 * builtinFor turns a number into a handler after a range check, so a caller can look up any
 * integer without reading past the array.
 */
#include "engine/builtins/builtin_table.h"

#include <iterator>

#include "engine/builtins/builtins.h"

namespace orvo {
namespace {

// The one list of built-ins. A new built-in is a line here and its handler in
// the file of its theme (builtins.h). The list stays complete and in number
// order, so that "$N(" is entry N - 1; the checks below hold it to that.
constexpr Builtin kBuiltins[] = {
    {1, "circle", drawCircle},
    {2, "line", drawLine},
    {3, "box", drawBox},
    {4, "text", drawDefaultFontText},
    {5, "text in a font", drawFontText},
    {6, "rotated image", drawRotatedImage},
    {7, "image on corners", drawImageCorners},
    {8, "blend mode", setBlendMode},
    {9, "show cursor", showCursor},
    {10, "mouse position", mousePosition},
    {11, "keep cursor inside", keepCursorInside},
    {12, "frame rate", drawFrameRate},
    {13, "scaled cosine", scaledCos},
    {14, "scaled sine", scaledSin},
    {15, "mouse button", mouseButton},
    {16, "random on a grid", randomOnGrid},
    {17, "2D distance", distance2},
    {18, "play sound", playSound},
    {19, "placed model", drawModelPlaced},
    {20, "camera", setCamera},
    {21, "sound frequency", setSoundFrequency},
    {22, "relative sound frequency", offsetSoundFrequency},
    {23, "sound volume", setSoundVolume},
    {24, "stop sound", stopSound},
    {25, "model", drawModel},
    {26, "model position", setModelPosition},
    {27, "model rotation", setModelRotation},
    {28, "save main store", saveMainStore},
    {29, "load main store", loadMainStore},
    {30, "absolute value", absoluteValue},
    {31, "vector angle", vectorAngle},
    {32, "cosine", cosine},
    {33, "sine", sine},
    {34, "triangle", drawTriangle},
    {35, "ellipse", drawEllipse},
    {36, "brightness", setBrightness},
    {37, "text width", measureText},
    {38, "save screen area", saveScreenArea},
    {39, "regular polygon", drawPolygon},
    {40, "square root", squareRoot},
    {41, "replace text", replaceText},
    {42, "print numbers", printNumbers},
    {43, "remove text", removeText},
    {44, "scan numbers", scanNumbers},
    {45, "text to whole number", textToWholeNumber},
    {46, "text to number", textToDecimalNumber},
    {47, "number to text", numberToText},
    {48, "truncate", truncateNumber},
    {49, "save window area", saveWindowArea},
    {50, "3D line", drawLine3D},
    {51, "sphere", drawSphere},
    {52, "capsule", drawCapsule},
    {53, "3D box", drawBox3D},
    {54, "cone", drawCone},
    {55, "billboard", drawBillboard},
    {56, "orbit camera", orbit},
    {57, "orbit camera with zoom", orbitZoom},
    {58, "centred text", drawCenteredText},
    {59, "write text file", writeTextFile},
    {60, "first line of a file", readFirstLine},
    {61, "append text file", appendTextFile},
    {62, "scaled cosine again", scaledCosAgain},
    {63, "scaled sine of the negated angle", scaledSinNegated},
    {64, "power", power},
    {65, "image about a point", drawImageAboutPoint},
    {66, "mouse wheel", mouseWheel},
    {67, "mouse movement", mouseMovement},
    {68, "field of view", setFieldOfView},
    {69, "3D distance", distance3},
    {70, "circles hit", circlesHit},
    {71, "point in rectangle", pointInRectangle},
    {72, "save second store", saveSecondStore},
    {73, "load second store", loadSecondStore},
    {74, "move cursor", moveCursor},
    {75, "save second store checked", saveSecondStoreChecked},
    {76, "load second store checked", loadSecondStoreChecked},
    {77, "date and time", dateTime},
};

// Every entry names its handler. Only the numbers are checked here: GCC's
// undefined-behaviour sanitizer makes a function's address no constant.
constexpr bool inNumberOrder() {
  // Walks the array by position: index i must carry number i + 1. A gap, a duplicate or a swapped
  // pair therefore fails; with numbers 1, 3, 2 the loop stops at index 1, where 3 stands in place
  // of 2.
  for (int i = 0; i < kBuiltinCount; ++i) {
    // A number that differs from its position returns false, and the static_assert below then
    // refuses to build rather than letting "$N(" run another built-in's handler.
    if (kBuiltins[i].number != i + 1) return false;
  }
  return true;
}
// A line added to the array without raising kBuiltinCount, or the reverse, stops the build here.
// This keeps builtinFor's upper bound and the array's length equal, so the lookup never indexes
// past the end.
static_assert(std::size(kBuiltins) == kBuiltinCount);
// Runs entirely at compile time, so an out-of-order entry can never reach a running script.
static_assert(inNumberOrder());

}  // namespace

// The span covers all 77 entries of a namespace-scope constexpr array, which has static storage,
// so the span stays valid for the whole run.
std::span<const Builtin> builtinList() { return kBuiltins; }

BuiltinFn builtinFor(int number) {
  // Numbers 1 to 77 pick entry number - 1; for example "$8(" reads kBuiltins[7], setBlendMode.
  // Zero, negatives and 78 upward give null, so the caller must test the result before calling it.
  return number >= 1 && number <= kBuiltinCount ? kBuiltins[number - 1].run : nullptr;
}

}  // namespace orvo

/*
 * Declares every built-in handler with one shared signature, grouped by the file that defines it,
 * so that the table of built-ins can hold each of them as a plain function pointer.
 */
#pragma once
// The handlers of the 77 built-ins, one theme file each. Every handler takes
// the stored line of the current line (`engine.activeLine`) and may edit it in
// place: the ");" and ";" deletions stay for the rest of the run. The list
// that gives each its number is builtin_table.cpp.
#include "engine/engine.h"

namespace orvo {

// draw2d.cpp
void drawCircle(Engine& engine, char* line);
// $2: two end points, getcolor's three components and a thickness, each truncated toward zero
// before the kit draws the line.
void drawLine(Engine& engine, char* line);
void drawBox(Engine& engine, char* line);
// $8: a selector from 0 to 6 picks a kit blend mode, and an amount from 0 to 1 is scaled to 255.
// Selector 6 scales to 225 instead, so an amount of 1 gives 225. A selector outside 0 to 6 leaves
// the mode unchanged.
void setBlendMode(Engine& engine, char* line);
void drawTriangle(Engine& engine, char* line);
void drawEllipse(Engine& engine, char* line);
// $36: each of r, g and b is multiplied by 255 and truncated, so 0.5 gives 127. The three levels
// go to the kit separately, not as one packed colour.
void setBrightness(Engine& engine, char* line);
// $39: the rotation is converted from degrees to radians before drawRegularPolygon draws the
// shape.
void drawPolygon(Engine& engine, char* line);

// text_draw.cpp
void drawDefaultFontText(Engine& engine, char* line);
void drawFontText(Engine& engine, char* line);
void drawFrameRate(Engine& engine, char* line);
void measureText(Engine& engine, char* line);
void drawCenteredText(Engine& engine, char* line);

// image.cpp
void drawRotatedImage(Engine& engine, char* line);
void drawImageCorners(Engine& engine, char* line);
void saveScreenArea(Engine& engine, char* line);
// $49: saves the area from (0, 0) to the window block's size. Without a size the area is empty and
// nothing is written.
void saveWindowArea(Engine& engine, char* line);
void drawBillboard(Engine& engine, char* line);
void drawImageAboutPoint(Engine& engine, char* line);

// draw3d.cpp
void setCamera(Engine& engine, char* line);
// $50: unlike setCamera, this handler leaves ");" in the line.
void drawLine3D(Engine& engine, char* line);
void drawSphere(Engine& engine, char* line);
void drawCapsule(Engine& engine, char* line);
void drawBox3D(Engine& engine, char* line);
void drawCone(Engine& engine, char* line);
// $68: 60 degrees reaches the kit as about 1.047 radians, as a float.
void setFieldOfView(Engine& engine, char* line);

// models.cpp
void drawModelPlaced(Engine& engine, char* line);
void drawModel(Engine& engine, char* line);
void setModelPosition(Engine& engine, char* line);
void setModelRotation(Engine& engine, char* line);

// orbit.cpp
void orbit(Engine& engine, char* line);
void orbitZoom(Engine& engine, char* line);

// sound.cpp
void playSound(Engine& engine, char* line);
void setSoundFrequency(Engine& engine, char* line);
void offsetSoundFrequency(Engine& engine, char* line);
void setSoundVolume(Engine& engine, char* line);
void stopSound(Engine& engine, char* line);

// input.cpp
void showCursor(Engine& engine, char* line);
void mousePosition(Engine& engine, char* line);
void keepCursorInside(Engine& engine, char* line);
void mouseButton(Engine& engine, char* line);
void mouseWheel(Engine& engine, char* line);
void mouseMovement(Engine& engine, char* line);
void moveCursor(Engine& engine, char* line);
// $77, the highest number in the table.
void dateTime(Engine& engine, char* line);

// math.cpp
void scaledCos(Engine& engine, char* line);
void scaledSin(Engine& engine, char* line);
void randomOnGrid(Engine& engine, char* line);
void distance2(Engine& engine, char* line);
void absoluteValue(Engine& engine, char* line);
void vectorAngle(Engine& engine, char* line);
void cosine(Engine& engine, char* line);
void sine(Engine& engine, char* line);
void squareRoot(Engine& engine, char* line);
void scaledCosAgain(Engine& engine, char* line);
void scaledSinNegated(Engine& engine, char* line);
void power(Engine& engine, char* line);
void distance3(Engine& engine, char* line);
void circlesHit(Engine& engine, char* line);
void pointInRectangle(Engine& engine, char* line);

// text.cpp
void replaceText(Engine& engine, char* line);
void printNumbers(Engine& engine, char* line);
void removeText(Engine& engine, char* line);
void scanNumbers(Engine& engine, char* line);
void textToWholeNumber(Engine& engine, char* line);
void textToDecimalNumber(Engine& engine, char* line);
void numberToText(Engine& engine, char* line);
void truncateNumber(Engine& engine, char* line);

// files.cpp
void writeTextFile(Engine& engine, char* line);
// $60: opens and closes the file within the one call. The file name is the whole text element of
// word 1.
void readFirstLine(Engine& engine, char* line);
// $61: takes the same operands as $59, which replaces the file, but adds to its end. Each newline
// is stored as CR LF.
void appendTextFile(Engine& engine, char* line);

// stores.cpp
void saveMainStore(Engine& engine, char* line);
// $29 is the load that pairs with saveMainStore's $28.
void loadMainStore(Engine& engine, char* line);
void saveSecondStore(Engine& engine, char* line);
void loadSecondStore(Engine& engine, char* line);
void saveSecondStoreChecked(Engine& engine, char* line);
void loadSecondStoreChecked(Engine& engine, char* line);

}  // namespace orvo

// A framed rectangle: outer and inner outline, four diagonals from corner to corner, four
// bevel bands and a face, each filled up to the outline colour.
#pragma once

#include "machine/machine.h"

namespace draw {

struct Panel {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  float bevel = 0;  // width of the bands; below 2 the band seeds fall on the outlines
  float topColour = 0;
  float bottomColour = 0;
  float leftColour = 0;
  float rightColour = 0;
  float outlineColour = 0;
  float faceColour = 0;
};

// Colours are rounded to the nearest integer (halves to even); coordinates go to the drawing
// operations as they are. Nothing is checked.
void DrawPanel(machine::Machine& m, const Panel& panel);
void DrawPanel(machine::Machine& m, float x1, float y1, float x2, float y2, float bevel,
               float topColour, float bottomColour, float leftColour, float rightColour,
               float outlineColour, float faceColour);

}  // namespace draw

#include "reagents/reference_sheet.h"

#include <cstdint>

#include "draw/button.h"
#include "draw/graph.h"
#include "draw/panel.h"
#include "machine/sjis.h"
#include "reagents/reference_sheet_data.h"

namespace reagents {
namespace {

const draw::Button& MenuButton() {
  static const draw::Button kButton{500, 360, 620, 390, machine::sjis::FromUtf8(" メニューへ"),
                                    510};
  return kButton;
}

void DrawLines(machine::Machine& m, std::span<const SheetLine> lines, int colour) {
  for (const SheetLine& l : lines)
    m.Line(static_cast<float>(l.x1), static_cast<float>(l.y1), static_cast<float>(l.x2),
           static_cast<float>(l.y2), colour);
}

void DrawSheet(machine::Machine& m) {
  draw::DrawPanel(m, 0, 0, 639, 399, 5, 1, 1, 1, 1, 3, 7);
  for (const SheetText& t : SheetTexts())
    draw::DrawGlyphText(m, t.x, t.y, machine::sjis::FromUtf8(t.utf8), kSheetTextColour,
                        kSheetTextBackground);
  // The lines go over the texts, so the column line crosses the blank cells unbroken.
  DrawLines(m, SheetRuling(), kRulingColour);
  DrawLines(m, SheetUnderlines(), kUnderlineColour);
}

// Polls until the left button is held inside the button; the right button is not looked at.
// The held state counts, not a press: a drag into the button selects it.
void AwaitButton(input::Mouse& mouse, const draw::Button& button) {
  for (;;) {
    mouse.MouseShow();
    std::int16_t y = 0, x = 0, leftDown = 0, rightDown = 0;
    mouse.MouseRead(y, x, leftDown, rightDown);
    if (leftDown == -1 && button.Contains(x, y)) return;
  }
}

}  // namespace

void ReferenceSheet(machine::Machine& m, input::Mouse& mouse) {
  DrawSheet(m);
  mouse.MouseInit();
  mouse.MouseHide();
  const draw::Button& button = MenuButton();
  draw::DrawButtonRaised(m, button);
  AwaitButton(mouse, button);
  mouse.MouseHide();
  draw::DrawButtonPressed(m, button);
  m.CountLoop(3001);
  draw::DrawButtonRaised(m, button);
}

}  // namespace reagents

#include "draw/type_message.h"

#include "draw/characters.h"
#include "draw/graph.h"
#include "draw/rounding.h"

namespace draw {
namespace {

constexpr int kCellSize = 16;
constexpr int kClickFrequency = 1700;
constexpr double kClickTicks = 1;
constexpr int kToneFrequency = 300;
constexpr int kLinePausePasses = 1000;

}  // namespace

void TypeMessage(machine::Machine& m, std::string_view text, int& x, int& y, int rightLimit,
                 int background, int foreground, int& clickOn, int charGap, int lineGap,
                 int toneLength) {
  const int pitch = kCellSize + charGap;
  const int linePitch = kCellSize + lineGap;
  const int perLine = RoundHalfEven(static_cast<float>(rightLimit - x) / static_cast<float>(pitch));
  const int count = CountCharacters(text);
  // A line needs room for at least one character; without it there is nothing to type.
  if (count == 0 || perLine < 1) return;
  const int lines = count / perLine + (count % perLine != 0 ? 1 : 0);
  const float toneTicks = static_cast<float>(toneLength) * 0.1f;

  CharacterCursor cursor(text);
  int k = 1;
  for (int line = 1; line <= lines; ++line) {
    for (int cell = 1; cell <= perLine; ++cell) {
      if (clickOn == 0 || k == count) {
        clickOn = 0;
      } else {
        clickOn = 1;
        m.Tone(kClickFrequency, kClickTicks);
      }
      // With toneLength 0 this stops the click at once, so a click is only a brief tick.
      m.Tone(kToneFrequency, toneTicks);
      // Past the end of the text the cell is drawn with the empty string: nothing shows, but
      // the call still takes its time and the cell its pitch.
      const std::string_view character = cursor.Next();
      DrawGlyphText(m, x, y + kCellSize, character, foreground, background);
      x += pitch;
      ++k;
    }
    x -= pitch * perLine;
    y += linePitch;
    m.CountLoop(kLinePausePasses);
  }
}

}  // namespace draw

#include "machine/sjis.h"

#include <utility>

#include "machine/glyph_table.h"

namespace machine::sjis {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Code 135 on its own is the machine's solid block character.
constexpr std::uint8_t kBlockByte = 0x87;
constexpr char32_t kBlock = 0x2588;
constexpr char32_t kHalfKanaFirst = 0xFF61;  // JIS X 0201 0xA1
constexpr char32_t kHalfKanaLast = 0xFF9F;   // JIS X 0201 0xDF

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsTrailByte(std::uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

std::uint16_t ToJis(std::uint8_t lead, std::uint8_t trail) {
  if (!IsLeadByte(lead) || !IsTrailByte(trail)) return 0;
  // Each lead byte covers two JIS rows: trail bytes below 0x9F the odd one, the rest the even.
  const int leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
  int row = 0x21 + 2 * leadIndex;
  int cell;
  if (trail >= 0x9F) {
    ++row;
    cell = trail - 0x7E;
  } else {
    cell = trail < 0x80 ? trail - 0x1F : trail - 0x20;
  }
  if (row > 0x7E) return 0;
  return static_cast<std::uint16_t>(row << 8 | cell);
}

std::uint16_t FromJis(std::uint16_t jisCode) {
  if (!IsJisCode(jisCode)) return 0;
  const int row = jisCode >> 8;
  const int cell = jisCode & 0xFF;
  const int lead = (row + 1) / 2 + (row <= 0x5E ? 0x70 : 0xB0);
  const int trail = (row & 1) != 0 ? cell + (cell <= 0x5F ? 0x1F : 0x20) : cell + 0x7E;
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

std::pair<char32_t, std::size_t> DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t b = byte(0);
  if (b < 0x80) return {b, 1};
  std::size_t length;
  char32_t c;
  char32_t minimum;
  if ((b & 0xE0) == 0xC0) {
    length = 2, c = b & 0x1F, minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    length = 3, c = b & 0x0F, minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    length = 4, c = b & 0x07, minimum = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (text.size() < length) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kReplacement, 1};
    c = c << 6 | (byte(i) & 0x3F);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {kReplacement, 1};
  return {c, length};
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const auto [c, length] = DecodeUtf8(utf8);
    utf8.remove_prefix(length);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c >= kHalfKanaFirst && c <= kHalfKanaLast) {
      out += static_cast<char>(c - kHalfKanaFirst + 0xA1);
    } else if (c == kBlock) {
      out += static_cast<char>(kBlockByte);
    } else if (const std::uint16_t jis = UnicodeToJis(c); jis != 0) {
      const std::uint16_t bytes = FromJis(jis);
      out += static_cast<char>(bytes >> 8);
      out += static_cast<char>(bytes & 0xFF);
    } else {
      out += '?';
    }
  }
  return out;
}

std::string ToUtf8(std::string_view shiftJis) {
  std::string out;
  out.reserve(shiftJis.size() * 3 / 2);
  for (std::size_t i = 0; i < shiftJis.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(shiftJis[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      continue;
    }
    if (IsLeadByte(b) && i + 1 < shiftJis.size() &&
        IsTrailByte(static_cast<std::uint8_t>(shiftJis[i + 1]))) {
      const std::uint16_t jis = ToJis(b, static_cast<std::uint8_t>(shiftJis[i + 1]));
      const char32_t c = jis != 0 ? JisToUnicode(jis) : 0;
      AppendUtf8(out, c != 0 ? c : kReplacement);
      ++i;
    } else if (b == kBlockByte) {
      AppendUtf8(out, kBlock);
    } else if (b >= 0xA1 && b <= 0xDF) {
      AppendUtf8(out, kHalfKanaFirst + (b - 0xA1));
    } else {
      AppendUtf8(out, kReplacement);
    }
  }
  return out;
}

}  // namespace machine::sjis

/*
 * Finds messages by key in one packed table and words phrases from them in a chosen language. Keys
 * and texts are runs of NUL-terminated strings with an offset kept only for the first of every
 * kTextsEvery, so a lookup jumps to a stretch and walks the rest. A Phrase is built first, with
 * its arguments nested as needed, and becomes words only in Say, which goes through KeyIndex and
 * then Text. Echoed stands apart and makes given text printable.
 */
#include "preparation/catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "preparation/catalogue_data.h"
#include "preparation/decimal.h"

namespace preparation {

using catalogue_data::kCatalogue;
using catalogue_data::kTextsEvery;

// With kTextsEvery at 16, for example, text 35 starts from textsAt[2] and steps over 3 strings.
// The caller keeps i within the table.
std::string_view catalogue_data::Data::Text(std::size_t i) const {
  const char* text = texts + textsAt[i / kTextsEvery];
  for (std::size_t k = i % kTextsEvery; k > 0; --k)
    text += std::char_traits<char>::length(text) + 1;
  return text;
}

namespace {

// The keys rise, so the key is in the last stretch whose first key is not above it: found by
// halving over the stretches' first keys, then looked for in that stretch.
std::optional<std::size_t> KeyIndex(std::string_view key) {
  const auto first = [](std::size_t stretch) {
    return std::string_view(kCatalogue.keys + kCatalogue.keysAt[stretch]);
  };
  std::size_t lo = 0, hi = kCatalogue.keysAt.size();
  // Stretches before lo start at or below the key, and those from hi on start above it. At the end
  // lo counts the former, so the candidate is lo - 1.
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (first(mid) <= key)
      lo = mid + 1;
    else
      hi = mid;
  }
  // The key sorts before the first one, or there are no keys; lo - 1 would wrap around.
  if (lo == 0) return std::nullopt;
  const char* at = kCatalogue.keys + kCatalogue.keysAt[lo - 1];
  // i is the key's index in the whole table, which Say needs. The keyCount bound matters for a
  // last stretch that is not full.
  for (std::size_t i = (lo - 1) * kTextsEvery; i < kCatalogue.keyCount && i < lo * kTextsEvery;
       ++i) {
    const std::string_view here(at);
    if (here == key) return i;
    at += here.size() + 1;
  }
  return std::nullopt;
}

}  // namespace

// A phrase with an empty key and one unnamed argument, which Say returns as it stands in every
// language.
Phrase Phrase::Literal(std::string text) { return Phrase().With("", std::move(text)); }

// Nothing replaces an earlier argument of the same name: Say takes the first it finds.
Phrase& Phrase::With(std::string name, std::string text) {
  args.push_back({std::move(name), std::move(text), {}});
  return *this;
}

Phrase& Phrase::With(std::string name, Phrase phrase) {
  args.push_back({std::move(name), "", {std::move(phrase)}});
  return *this;
}

bool PhraseArg::operator==(const PhraseArg& other) const {
  return name == other.name && text == other.text && phrase == other.phrase;
}

std::vector<std::string_view> LanguageCodes() {
  return {kCatalogue.languages.begin(), kCatalogue.languages.end()};
}

// A Language is the position of its code in this list, and Say uses the same number to find the
// language's texts.
std::optional<Language> FindLanguage(std::string_view code) {
  const auto codes = kCatalogue.languages;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return static_cast<Language>(i);
  return std::nullopt;
}

bool HasMessage(std::string_view key) { return KeyIndex(key).has_value(); }

// Throws std::out_of_range for an unknown key or an unfilled placeholder. Nested phrases are
// worded by recursion in the same language.
std::string Say(Language language, const Phrase& phrase) {
  const auto word = [&](const Phrase::Arg& a) {
    return a.phrase.empty() ? a.text : Say(language, a.phrase.front());
  };
  if (phrase.key.empty()) return phrase.args.empty() ? "" : word(phrase.args.front());
  const std::optional<std::size_t> index = KeyIndex(phrase.key);
  if (!index) throw std::out_of_range("no message " + phrase.key);
  // Texts lie language by language in key order: with 3 keys, language 1 and key 2 give text 1 * 3
  // + 2 = 5.
  const std::string_view text =
      kCatalogue.Text(static_cast<std::size_t>(language) * kCatalogue.keyCount + *index);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // A brace that is never closed is copied as an ordinary character.
    const std::size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += text[i++];
      continue;
    }
    const std::string_view name = text.substr(i + 1, close - i - 1);
    const auto arg = std::find_if(phrase.args.begin(), phrase.args.end(),
                                  [&](const Phrase::Arg& a) { return a.name == name; });
    if (arg == phrase.args.end())
      throw std::out_of_range("message " + phrase.key + " without {" + std::string(name) + "}");
    // The inserted words are not scanned again, so braces inside an argument stay as they are.
    out += word(*arg);
    i = close + 1;
  }
  return out;
}

std::string Echoed(std::string_view text) {
  constexpr std::size_t kShownBytes = 400;  // as the command line has always cut its line
  const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  const bool cut = text.size() > kShownBytes;
  if (cut) {
    // Steps back to the start of a UTF-8 character so that none is split: one in bytes 399 to 401
    // is dropped whole and the cut falls at 399.
    std::size_t end = kShownBytes;
    while (end > 0 && continuation(text[end])) --end;
    text = text.substr(0, end);
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) {
      out += "\\x" + Hex(c, 2);
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // U+0080..U+009F, the C1 controls: some terminals act on them as on ESC sequences.
      out += "\\u" + Hex(static_cast<unsigned char>(text[++i]), 4);
    } else {
      out += text[i];
    }
  }
  // The limit applies before escaping, so escapes and the dots can make the result longer than 400
  // bytes.
  return cut ? out + "..." : out;
}

}  // namespace preparation

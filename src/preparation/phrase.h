// What the card says, before it is said: a message's key in the catalogues (messages/*.tsv)
// and its parameters, each a figure already written ("12.5 ml", "GHS05") or a phrase of its
// own (a tool's name, the reagent's). The core returns phrases; catalogue.h words them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace preparation {

struct Phrase;

// One parameter of a phrase: a figure or a code already written ("12.5 ml", "GHS05"), the
// same in every language, or one phrase of its own, worded in the card's language.
struct PhraseArg {
  std::string name;
  std::string text;
  std::vector<Phrase> phrase;  // none, or the one phrase
  bool operator==(const PhraseArg& other) const;
};

struct Phrase {
  using Arg = PhraseArg;
  std::string key;  // "" for a literal: the text of its one argument, as it is
  std::vector<Arg> args;

  Phrase() = default;
  explicit Phrase(std::string messageKey) : key(std::move(messageKey)) {}
  // The program's own keys and names, as C strings: one call at each of the hundreds of
  // places that name one, where a std::string built there costs the page's module its
  // making and unmaking inline.
  explicit Phrase(const char* messageKey);
  static Phrase Literal(std::string text);
  // A key made of a family and an id, out of line for the same reason:
  // Of("reagent.", id), Of("lesson.", id, ".unit").
  static Phrase Of(const char* prefix, std::string_view id, const char* suffix = "");
  Phrase& With(std::string name, std::string text);
  Phrase& With(std::string name, Phrase phrase);
  Phrase& With(const char* name, std::string text);
  Phrase& With(const char* name, Phrase phrase);
  Phrase& With(const char* name, const char* text);
  // A count or a place in a list, as its digits (a figure with decimals is written by the
  // caller, which knows how many it has).
  Phrase& With(const char* name, int number);
  Phrase& With(const char* name, double) = delete;
  bool operator==(const Phrase& other) const = default;
};

}  // namespace preparation

#include "preparation/phrase.h"

namespace preparation {

// Out of line on purpose: see phrase.h.
[[gnu::noinline]] Phrase::Phrase(const char* messageKey) : key(messageKey) {}

[[gnu::noinline]] Phrase& Phrase::With(const char* name, std::string text) {
  return With(std::string(name), std::move(text));
}

[[gnu::noinline]] Phrase& Phrase::With(const char* name, Phrase phrase) {
  return With(std::string(name), std::move(phrase));
}

}  // namespace preparation

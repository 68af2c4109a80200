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

[[gnu::noinline]] Phrase Phrase::Of(const char* prefix, std::string_view id, const char* suffix) {
  std::string key(prefix);
  key += id;
  key += suffix;
  return Phrase(std::move(key));
}

[[gnu::noinline]] Phrase& Phrase::With(const char* name, const char* text) {
  return With(std::string(name), std::string(text));
}

[[gnu::noinline]] Phrase& Phrase::With(const char* name, int number) {
  return With(std::string(name), std::to_string(number));
}

}  // namespace preparation

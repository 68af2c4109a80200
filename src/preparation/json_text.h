// A small JSON writer: strings escaped, numbers as plain decimals, null for what is absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "preparation/catalogue.h"

namespace preparation {

std::string JsonString(std::string_view text);
// A finite number with at most `decimals` digits after the point; null when absent.
std::string JsonNumber(std::optional<double> value, int decimals = 4);
std::string JsonStrings(const std::vector<std::string>& items);
// Values already written as JSON, as one array.
std::string JsonArray(const std::vector<std::string>& items);

// Writes `"key":value` pairs into one object. The keys are the program's own words, so they
// come as C strings: a string_view made at each of the ninety calls cost the web page 2.6 KB
// of code.
// A figure always given comes as a plain double, and a std::string as itself: an optional or
// a string_view made at each call cost as much again.
class JsonObject {
 public:
  JsonObject& Raw(const char* key, const std::string& json);
  JsonObject& String(const char* key, std::string_view text);
  JsonObject& String(const char* key, const std::string& text);
  JsonObject& String(const char* key, const char* text);
  // The phrase as said in the language, as a string.
  JsonObject& Said(const char* key, Language language, const Phrase& phrase);
  // The message of a key alone (no figures), without a phrase made at the call.
  JsonObject& Said(const char* key, Language language, const char* messageKey);
  // That message where `present`, else null.
  JsonObject& SaidOrNull(const char* key, bool present, Language language, const char* messageKey);
  JsonObject& Number(const char* key, std::optional<double> value, int decimals = 4);
  JsonObject& Number(const char* key, double value, int decimals = 4);
  JsonObject& Bool(const char* key, bool value);
  std::string Text() const;

 private:
  std::string body_;
};

}  // namespace preparation

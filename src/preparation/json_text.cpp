#include "preparation/json_text.h"

#include <cmath>

#include "preparation/decimal.h"

namespace preparation {

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      out += "\\u" + Hex(c, 4);
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string JsonNumber(std::optional<double> value, int decimals) {
  if (!value || !std::isfinite(*value)) return "null";
  return Decimals(*value, decimals);
}

std::string JsonStrings(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += JsonString(items[i]);
  }
  return out + "]";
}

std::string JsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += items[i];
  }
  return out + "]";
}

JsonObject& JsonObject::Raw(const char* key, const std::string& json) {
  if (!body_.empty()) body_ += ',';
  body_ += JsonString(key) + ":" + json;
  return *this;
}

JsonObject& JsonObject::String(const char* key, std::string_view text) {
  return Raw(key, JsonString(text));
}

JsonObject& JsonObject::String(const char* key, const std::string& text) {
  return Raw(key, JsonString(text));
}

JsonObject& JsonObject::String(const char* key, const char* text) {
  return Raw(key, JsonString(text));
}

JsonObject& JsonObject::Said(const char* key, Language language, const Phrase& phrase) {
  return Raw(key, JsonString(Say(language, phrase)));
}

JsonObject& JsonObject::Said(const char* key, Language language, const char* messageKey) {
  return Said(key, language, Phrase(messageKey));
}

JsonObject& JsonObject::SaidOrNull(const char* key, bool present, Language language,
                                   const char* messageKey) {
  return present ? Said(key, language, messageKey) : Raw(key, "null");
}

JsonObject& JsonObject::Number(const char* key, std::optional<double> value, int decimals) {
  return Raw(key, JsonNumber(value, decimals));
}

JsonObject& JsonObject::Number(const char* key, double value, int decimals) {
  return Raw(key, JsonNumber(value, decimals));
}

JsonObject& JsonObject::Bool(const char* key, bool value) {
  return Raw(key, value ? "true" : "false");
}

std::string JsonObject::Text() const { return "{" + body_ + "}"; }

}  // namespace preparation

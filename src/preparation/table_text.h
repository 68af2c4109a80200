// A text of the compiled-in tables (reagents, recipes): a view of a string literal, or of a
// string a table read from text holds. It reads as the std::string the tables once held did:
// a view that becomes a std::string where one is wanted, joins strings with +, and is always
// NUL-terminated (c_str()), so the data stay constants and their users unchanged.
#pragma once

#include <string>
#include <string_view>

namespace preparation {

struct TableText : std::string_view {
  constexpr TableText() : std::string_view("") {}
  constexpr TableText(const char* text) : std::string_view(text) {}
  explicit TableText(const std::string& text) : std::string_view(text) {}
  operator std::string() const { return std::string(data(), size()); }
  const char* c_str() const { return data(); }

  friend std::string operator+(const char* a, TableText b) { return Join(a, b); }
  friend std::string operator+(const std::string& a, TableText b) { return Join(a, b); }
  friend std::string operator+(TableText a, const char* b) { return Join(a, b); }
  friend std::string operator+(TableText a, const std::string& b) { return Join(a, b); }
  friend std::string operator+(TableText a, TableText b) { return Join(a, b); }

 private:
  static std::string Join(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size());
    out += a;
    out += b;
    return out;
  }
};

}  // namespace preparation

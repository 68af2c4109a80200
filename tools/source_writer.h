// What the build-time tools share to write a table as C++ source: numbers that read back as
// the same double, string literals, designated initializers and constant arrays.
#pragma once

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace source_writer {

inline std::string Number(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) throw std::runtime_error("a number too long to write");
  return std::string(buffer, end);
}

inline std::string Number(const std::optional<double>& value) {
  return value ? Number(*value) : "std::nullopt";
}

// A C++ string literal; UTF-8 bytes pass as they are.
inline std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\%03o", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

inline std::string Bool(bool value) { return value ? "true" : "false"; }

// An aggregate's initializer: "{a, b, c}". Built by appends: g++ 12 at -O2 warns falsely
// (-Wrestrict) on "{" + a temporary string.
inline std::string Braced(std::initializer_list<std::string> fields) {
  std::string out = "{";
  for (const std::string& field : fields) {
    if (out.size() > 1) out += ", ";
    out += field;
  }
  return out + "}";
}

// A designated initializer of one of the tables' structs: "{.a = x, .b = y}", the fields in
// the struct's order (the compiler refuses any other, or a field that is not there).
class Init {
 public:
  Init& operator()(std::string_view field, const std::string& value) {
    out_ += out_.empty() ? "{." : ", .";
    out_ += field;
    out_ += " = ";
    out_ += value;
    return *this;
  }
  std::string Text() const { return out_.empty() ? "{}" : out_ + "}"; }

 private:
  std::string out_;
};

// A braced list, one item a line.
template <typename Items, typename Write>
std::string List(const Items& items, Write write, const char* indent = "      ") {
  if (items.empty()) return "{}";
  std::string out = "{\n";
  for (const auto& item : items) {
    out += indent;
    out += write(item);
    out += ",\n";
  }
  return out + indent + "}";
}

// An array definition; never empty.
template <typename Items, typename Write>
std::string Array(std::string_view type, const std::string& name, const Items& items, Write write) {
  return "constexpr " + std::string(type) + " " + name + "[] = " + List(items, write, "    ") +
         ";\n";
}

template <typename Value, typename Write>
std::string Optional(const std::optional<Value>& value, Write write) {
  return value ? write(*value) : "std::nullopt";
}

// A file's constant arrays, each defined before the rows that name it (a reagent's lists
// before the reagents). An empty list is written in place, "{}".
class Arrays {
 public:
  // Defines `name` as the array of `items`, each written by `write`, and gives what names it.
  template <typename Items, typename Write>
  std::string Define(std::string_view type, const std::string& name, const Items& items,
                     Write write) {
    if (items.empty()) return "{}";
    out_ += "constexpr " + std::string(type) + " " + name + "[] = " + List(items, write, "    ") +
            ";\n";
    return name;
  }
  const std::string& Text() const { return out_; }

 private:
  std::string out_;
};

}  // namespace source_writer

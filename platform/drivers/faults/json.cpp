// One line of `journalctl -o json`: a flat object of string fields. Binary fields come as arrays
// of numbers and are skipped, as are other non-string values.
#include <cctype>

#include "drivers/faults.h"

namespace win16::faults {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}

  std::optional<JournalFields> Object() {
    JournalFields fields;
    if (!Expect('{')) return {};
    if (Expect('}')) return End(fields);
    do {
      std::string key, value;
      if (!String(&key) || !Expect(':')) return {};
      Space();
      if (Peek() == '"') {
        if (!String(&value)) return {};
        fields[key] = std::move(value);
      } else if (!Skip(0)) {
        return {};
      }
    } while (Expect(','));
    if (!Expect('}')) return {};
    return End(fields);
  }

 private:
  std::optional<JournalFields> End(JournalFields& fields) {
    Space();
    if (i_ != s_.size()) return {};
    return std::move(fields);
  }
  char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
  void Space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
      ++i_;
  }
  bool Expect(char c) {
    Space();
    if (Peek() != c) return false;
    ++i_;
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  static void Utf8(unsigned cp, std::string* out) {
    if (cp < 0x80) {
      out->push_back(char(cp));
    } else if (cp < 0x800) {
      out->push_back(char(0xC0 | (cp >> 6)));
      out->push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out->push_back(char(0xE0 | (cp >> 12)));
      out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out->push_back(char(0x80 | (cp & 0x3F)));
    }
  }

  bool String(std::string* out) {
    if (!Expect('"')) return false;
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '"') return true;
      if (c != '\\') {
        out->push_back(c);
        continue;
      }
      if (i_ >= s_.size()) return false;
      char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/': out->push_back(e); break;
        case 'b': out->push_back('\b'); break;
        case 'f': out->push_back('\f'); break;
        case 'n': out->push_back('\n'); break;
        case 'r': out->push_back('\r'); break;
        case 't': out->push_back('\t'); break;
        case 'u': {
          if (i_ + 4 > s_.size()) return false;
          unsigned cp = 0;
          for (int k = 0; k < 4; ++k) {
            int h = Hex(s_[i_++]);
            if (h < 0) return false;
            cp = cp * 16 + unsigned(h);
          }
          Utf8(cp, out);  // surrogate halves pass through as they are; fault fields are ASCII
          break;
        }
        default: return false;
      }
    }
    return false;
  }

  // Skips a non-string value: a number, a literal, or an array/object of them.
  bool Skip(int depth) {
    if (depth > 16) return false;
    Space();
    char c = Peek();
    if (c == '"') {
      std::string ignored;
      return String(&ignored);
    }
    if (c == '[' || c == '{') {
      char close = c == '[' ? ']' : '}';
      ++i_;
      if (Expect(close)) return true;
      do {
        if (c == '{') {
          std::string ignored;
          if (!String(&ignored) || !Expect(':')) return false;
        }
        if (!Skip(depth + 1)) return false;
      } while (Expect(','));
      return Expect(close);
    }
    size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' ||
                              s_[i_] == '+' || s_[i_] == '.'))
      ++i_;
    return i_ > start;
  }

  std::string_view s_;
  size_t i_ = 0;
};

}  // namespace

std::optional<JournalFields> ParseJournalJson(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return Reader(line).Object();
}

}  // namespace win16::faults

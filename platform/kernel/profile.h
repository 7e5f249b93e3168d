// The text of an initialization file, read and edited line by line so that a change touches
// only the lines it must: comments, blank lines, unknown lines, order and line endings stay.
// Sections and keys match without regard to ASCII case; other bytes are taken as they are.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::profile {

class Document {
 public:
  explicit Document(std::string text);

  // The value of the first such key of the first such section, blanks around it trimmed.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;
  // The keys of the section in file order; nullopt when there is no such section.
  std::optional<std::vector<std::string>> Keys(std::string_view section) const;
  std::vector<std::string> Sections() const;

  // Each returns whether the text changed.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

  std::string Text() const;

 private:
  enum class Ending : uint8_t { None, LF, CRLF, CR };
  // A line is a span of store_: the file's text, read once, then the text of changed and added
  // lines appended to it. A large file costs one buffer and a small record per line.
  struct Line {
    size_t at;
    uint32_t length;  // without its line ending
    Ending ending;    // Ending::None only for a last line without one
  };
  std::string_view TextOf(const Line& line) const {
    return std::string_view(store_).substr(line.at, line.length);
  }
  Line Append(std::string_view text, Ending ending);
  // Line index of the section's header, or npos.
  size_t FindSection(std::string_view section) const;
  // One past the section's last line (the next header or the end).
  size_t SectionEnd(size_t header) const;
  size_t FindKey(size_t header, std::string_view key) const;
  Ending NewLineEnding() const;  // the file's own: that of its first line

  bool bom_ = false;  // a UTF-8 byte-order mark that editors put first, kept as it was
  std::string store_;
  std::vector<Line> lines_;
};

// Whether text can be written as a section name, key or value without changing the structure
// of the file (a line break would start a new line; "]" ends a section name; "=" a key).
bool IsWritableSection(std::string_view section);
bool IsWritableKey(std::string_view key);
bool IsWritableValue(std::string_view value);

}  // namespace win16::profile

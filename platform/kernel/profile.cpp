#include "kernel/profile.h"

#include <algorithm>

namespace win16::profile {

namespace {

constexpr size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a), b = Trim(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// "[name]" with optional blanks: the name, else nullopt.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  size_t close = line.find(']');
  return Trim(close == npos ? line : line.substr(0, close));
}

// "key=value": the key, else nullopt (comments, blank lines, lines without "=").
std::optional<std::string_view> KeyOf(std::string_view line) {
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
  size_t eq = line.find('=');
  if (eq == npos) return std::nullopt;
  std::string_view key = Trim(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return key;
}

std::string_view ValueOf(std::string_view line) { return Trim(line.substr(line.find('=') + 1)); }

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view EndingText(uint8_t ending) {
  static constexpr std::string_view kTexts[] = {"", "\n", "\r\n", "\r"};
  return kTexts[ending];
}

}  // namespace

Document::Document(std::string text) : store_(std::move(text)) {
  std::string_view all = store_;
  size_t start = 0;
  if (all.substr(0, 3) == kBom) {
    bom_ = true;
    start = 3;
  }
  // CR LF, LF and a lone CR (old Macintosh editors) each end a line.
  lines_.reserve(size_t(std::count(all.begin(), all.end(), '\n')) + 1);
  while (start < all.size()) {
    size_t end = start;
    while (end < all.size() && all[end] != '\n' && all[end] != '\r') ++end;
    if (end == all.size()) {
      lines_.push_back({start, uint32_t(all.size() - start), Ending::None});
      break;
    }
    Ending ending = all[end] == '\n' ? Ending::LF : Ending::CR;
    size_t next = end + 1;
    if (ending == Ending::CR && next < all.size() && all[next] == '\n') {
      ending = Ending::CRLF;
      ++next;
    }
    lines_.push_back({start, uint32_t(end - start), ending});
    start = next;
  }
}

Document::Line Document::Append(std::string_view text, Ending ending) {
  Line line{store_.size(), uint32_t(text.size()), ending};
  store_.append(text);
  return line;
}

size_t Document::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (auto name = SectionOf(TextOf(lines_[i])); name && SameName(*name, section)) return i;
  return npos;
}

size_t Document::SectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && !SectionOf(TextOf(lines_[i]))) ++i;
  return i;
}

size_t Document::FindKey(size_t header, std::string_view key) const {
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (auto k = KeyOf(TextOf(lines_[i])); k && SameName(*k, key)) return i;
  return npos;
}

Document::Ending Document::NewLineEnding() const {
  for (const Line& line : lines_)
    if (line.ending != Ending::None) return line.ending;
  return Ending::LF;
}

std::optional<std::string> Document::Get(std::string_view section, std::string_view key) const {
  size_t header = FindSection(section);
  if (header == npos) return std::nullopt;
  size_t line = FindKey(header, key);
  if (line == npos) return std::nullopt;
  return std::string(ValueOf(TextOf(lines_[line])));
}

std::optional<std::vector<std::string>> Document::Keys(std::string_view section) const {
  size_t header = FindSection(section);
  if (header == npos) return std::nullopt;
  std::vector<std::string> keys;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (auto k = KeyOf(TextOf(lines_[i]))) keys.emplace_back(*k);
  return keys;
}

std::vector<std::string> Document::Sections() const {
  std::vector<std::string> sections;
  for (const Line& line : lines_)
    if (auto name = SectionOf(TextOf(line))) sections.emplace_back(*name);
  return sections;
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value) {
  Ending ending = NewLineEnding();
  std::string entry = std::string(Trim(key)) + "=" + std::string(value);
  size_t header = FindSection(section);
  if (header == npos) {
    if (!lines_.empty()) {
      if (lines_.back().ending == Ending::None) lines_.back().ending = ending;
      if (!Trim(TextOf(lines_.back())).empty()) lines_.push_back(Append("", ending));
    }
    lines_.push_back(Append("[" + std::string(Trim(section)) + "]", ending));
    lines_.push_back(Append(entry, ending));
    return true;
  }
  if (size_t line = FindKey(header, key); line != npos) {
    std::string_view text = TextOf(lines_[line]);
    // Keep the key as the file spells it, with its blanks around the "=".
    size_t keep = text.find('=') + 1;
    while (keep < text.size() && IsBlank(text[keep])) ++keep;
    if (text.substr(keep) == value) return false;
    std::string updated = std::string(text.substr(0, keep)) + std::string(value);
    lines_[line] = Append(updated, lines_[line].ending);
    return true;
  }
  // A new key goes after the last key of its section, so that blank lines and comments that
  // introduce the next section stay with it.
  size_t at = header + 1;
  for (size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (KeyOf(TextOf(lines_[i]))) at = i + 1;
  if (lines_[at - 1].ending == Ending::None) lines_[at - 1].ending = ending;
  lines_.insert(lines_.begin() + long(at), Append(entry, ending));
  return true;
}

bool Document::DeleteKey(std::string_view section, std::string_view key) {
  size_t header = FindSection(section);
  if (header == npos) return false;
  bool changed = false;
  for (size_t line; (line = FindKey(header, key)) != npos; changed = true)
    lines_.erase(lines_.begin() + line);
  return changed;
}

bool Document::DeleteSection(std::string_view section) {
  size_t header = FindSection(section);
  if (header == npos) return false;
  lines_.erase(lines_.begin() + header, lines_.begin() + SectionEnd(header));
  return true;
}

std::string Document::Text() const {
  std::string text(bom_ ? kBom : "");
  for (const Line& line : lines_) {
    text += TextOf(line);
    text += EndingText(uint8_t(line.ending));
  }
  return text;
}

bool IsWritableSection(std::string_view section) {
  return !Trim(section).empty() && section.find_first_of("]\r\n") == npos;
}

bool IsWritableKey(std::string_view key) {
  std::string_view k = Trim(key);
  return !k.empty() && k.front() != ';' && k.front() != '[' && key.find_first_of("=\r\n") == npos;
}

bool IsWritableValue(std::string_view value) { return value.find_first_of("\r\n") == npos; }

}  // namespace win16::profile

#include "mmsystem/mci_parser.h"

#include <vector>

#include "kernel/nocase.h"

namespace win16::mci {

namespace {

struct Token {
  std::string text;                 // quotes removed
  size_t bang = std::string::npos;  // first '!' outside quotes
  bool quoted = false;              // any part of it was quoted: never a keyword
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Blanks separate tokens; a double-quoted run keeps its blanks, and "" inside quotes is a quote.
MCIERROR Tokenize(std::string_view text, std::vector<Token>* out) {
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) return 0;
    Token t;
    while (i < text.size() && !IsBlank(text[i])) {
      if (text[i] != '"') {
        if (text[i] == '!' && t.bang == std::string::npos) t.bang = t.text.size();
        t.text += text[i++];
        continue;
      }
      t.quoted = true;
      ++i;
      while (true) {
        if (i == text.size()) return MCIERR_NO_CLOSING_QUOTE;
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            t.text += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.text += text[i++];
      }
    }
    out->push_back(std::move(t));
  }
}

class Reader {
 public:
  explicit Reader(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}
  bool Done() const { return next_ == tokens_.size(); }
  const Token* Peek() const { return Done() ? nullptr : &tokens_[next_]; }
  const Token* Take() { return Done() ? nullptr : &tokens_[next_++]; }
  // The next token when it is the keyword `word`, taken.
  bool TakeKeyword(const char* word) {
    const Token* t = Peek();
    if (!t || t->quoted || win16::CompareNoCase(t->text.c_str(), word) != 0) return false;
    ++next_;
    return true;
  }

 private:
  std::vector<Token> tokens_;
  size_t next_ = 0;
};

MCIERROR ParseNumber(const Token* t, uint32_t* value) {
  if (!t) return MCIERR_MISSING_PARAMETER;
  if (t->text.empty() || t->text.size() > 10) return MCIERR_BAD_INTEGER;
  uint64_t v = 0;
  for (char c : t->text) {
    if (c < '0' || c > '9') return MCIERR_BAD_INTEGER;
    v = v * 10 + uint64_t(c - '0');
  }
  if (v > UINT32_MAX) return MCIERR_BAD_INTEGER;
  *value = uint32_t(v);
  return 0;
}

// Sets a flag once; a second time is an error.
MCIERROR Once(bool* seen) {
  if (*seen) return MCIERR_DUPLICATE_FLAGS;
  *seen = true;
  return 0;
}

MCIERROR ParseOpen(Reader& r, Command* c) {
  const Token* spec = r.Take();
  if (!spec || spec->text.empty()) return MCIERR_MISSING_DEVICE_NAME;
  if (spec->bang != std::string::npos) {
    c->device = spec->text.substr(0, spec->bang);
    c->element = spec->text.substr(spec->bang + 1);
    if (c->device.empty()) return MCIERR_MISSING_DEVICE_NAME;
    if (c->element.empty()) return MCIERR_FILENAME_REQUIRED;
  } else {
    c->element = spec->text;
  }
  bool type = false, alias = false, shareable = false;
  while (!r.Done()) {
    MCIERROR err = 0;
    if (r.TakeKeyword("type")) {
      if ((err = Once(&type))) return err;
      if (!c->device.empty()) return MCIERR_DUPLICATE_FLAGS;
      const Token* t = r.Take();
      if (!t || t->text.empty()) return MCIERR_MISSING_STRING_ARGUMENT;
      c->device = t->text;
    } else if (r.TakeKeyword("alias")) {
      if ((err = Once(&alias))) return err;
      const Token* t = r.Take();
      if (!t || t->text.empty()) return MCIERR_MISSING_STRING_ARGUMENT;
      c->alias = t->text;
    } else if (r.TakeKeyword("shareable")) {
      if ((err = Once(&shareable))) return err;
      c->shareable = true;
    } else if (r.TakeKeyword("wait")) {
      if ((err = Once(&c->wait))) return err;
    } else if (r.TakeKeyword("notify")) {
      if ((err = Once(&c->notify))) return err;
    } else {
      return MCIERR_UNRECOGNIZED_KEYWORD;
    }
  }
  c->name = c->alias.empty() ? c->element : c->alias;
  return 0;
}

MCIERROR ParsePlay(Reader& r, Command* c) {
  while (!r.Done()) {
    MCIERROR err = 0;
    if (r.TakeKeyword("from")) {
      if (c->from) return MCIERR_DUPLICATE_FLAGS;
      uint32_t v;
      if ((err = ParseNumber(r.Take(), &v))) return err;
      c->from = v;
    } else if (r.TakeKeyword("to")) {
      if (c->to) return MCIERR_DUPLICATE_FLAGS;
      uint32_t v;
      if ((err = ParseNumber(r.Take(), &v))) return err;
      c->to = v;
    } else if (r.TakeKeyword("wait")) {
      if ((err = Once(&c->wait))) return err;
    } else if (r.TakeKeyword("notify")) {
      if ((err = Once(&c->notify))) return err;
    } else {
      return MCIERR_UNRECOGNIZED_KEYWORD;
    }
  }
  return 0;
}

MCIERROR ParseStatus(Reader& r, Command* c) {
  static const struct {
    const char* word;
    StatusItem item;
  } kItems[] = {{"mode", StatusItem::Mode},
                {"length", StatusItem::Length},
                {"position", StatusItem::Position},
                {"ready", StatusItem::Ready}};
  bool found = false;
  for (const auto& k : kItems) {
    if (r.TakeKeyword(k.word)) {
      c->item = k.item;
      found = true;
      break;
    }
  }
  if (!found) return r.Done() ? MCIERR_MISSING_PARAMETER : MCIERR_UNRECOGNIZED_KEYWORD;
  return 0;
}

MCIERROR ParseSeek(Reader& r, Command* c) {
  if (!r.TakeKeyword("to"))
    return r.Done() ? MCIERR_MISSING_PARAMETER : MCIERR_UNRECOGNIZED_KEYWORD;
  if (r.TakeKeyword("start")) {
    c->seek = SeekTarget::Start;
  } else if (r.TakeKeyword("end")) {
    c->seek = SeekTarget::End;
  } else {
    c->seek = SeekTarget::Position;
    if (MCIERROR err = ParseNumber(r.Take(), &c->seekTo)) return err;
  }
  return 0;
}

// The trailing flags every other command accepts.
MCIERROR ParseFlags(Reader& r, Command* c) {
  while (!r.Done()) {
    MCIERROR err = 0;
    if (r.TakeKeyword("wait")) {
      if ((err = Once(&c->wait))) return err;
    } else if (r.TakeKeyword("notify")) {
      if ((err = Once(&c->notify))) return err;
    } else {
      return MCIERR_UNRECOGNIZED_KEYWORD;
    }
  }
  return 0;
}

}  // namespace

MCIERROR ParseCommand(std::string_view text, Command* out) {
  if (text.size() > kMaxCommandLength) return MCIERR_PARAM_OVERFLOW;
  std::vector<Token> tokens;
  if (MCIERROR err = Tokenize(text, &tokens)) return err;
  Reader r(std::move(tokens));
  Command c;
  static const struct {
    const char* word;
    Verb verb;
  } kVerbs[] = {{"open", Verb::Open},     {"play", Verb::Play},     {"stop", Verb::Stop},
                {"pause", Verb::Pause},   {"resume", Verb::Resume}, {"close", Verb::Close},
                {"status", Verb::Status}, {"seek", Verb::Seek}};
  if (r.Done()) return MCIERR_MISSING_COMMAND_STRING;
  bool known = false;
  for (const auto& v : kVerbs) {
    if (r.TakeKeyword(v.word)) {
      c.verb = v.verb;
      known = true;
      break;
    }
  }
  if (!known) return MCIERR_UNRECOGNIZED_COMMAND;

  MCIERROR err = 0;
  if (c.verb == Verb::Open) {
    err = ParseOpen(r, &c);
  } else {
    const Token* name = r.Take();
    if (!name || name->text.empty()) return MCIERR_MISSING_DEVICE_NAME;
    c.name = name->text;
    c.all = !name->quoted && win16::CompareNoCase(c.name.c_str(), "all") == 0;
    if (c.all && c.verb != Verb::Close) return MCIERR_CANNOT_USE_ALL;
    switch (c.verb) {
      case Verb::Play: err = ParsePlay(r, &c); break;
      case Verb::Status: err = ParseStatus(r, &c); break;
      case Verb::Seek: err = ParseSeek(r, &c); break;
      default: break;
    }
    if (!err) err = ParseFlags(r, &c);
  }
  if (err) return err;
  *out = std::move(c);
  return 0;
}

}  // namespace win16::mci

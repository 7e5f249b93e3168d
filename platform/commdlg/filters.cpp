// File filters: the pairs of lpstrFilter, the custom filter buffer, and which files a set of
// patterns lists.
#include <cstring>

#include "commdlg/filedlg.h"
#include "kernel/dirs.h"
#include "kernel/dirscan.h"
#include "kernel/nocase.h"

namespace win16::commdlg {
namespace {

std::vector<std::string> Split(const std::string& patterns) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    std::string p = patterns.substr(start, end - start);
    size_t first = p.find_first_not_of(' '), last = p.find_last_not_of(' ');
    if (first != std::string::npos) out.push_back(p.substr(first, last - first + 1));
    start = end + 1;
  }
  return out;
}

// Windows' program files. Programs here carry no extension, so these patterns also take the
// executables of the directory (ELF binaries and "#!" scripts).
bool NamesPrograms(const std::string& pattern) {
  for (const char* p : {"*.exe", "*.com", "*.bat", "*.pif"})
    if (win16::CompareNoCase(pattern.c_str(), p) == 0) return true;
  return false;
}

}  // namespace

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

void ReadFilters(const OPENFILENAME& ofn, std::vector<Filter>* out, bool* hasCustom,
                 int* selected) {
  out->clear();
  *hasCustom = false;
  if (ofn.lpstrCustomFilter && ofn.nMaxCustFilter > 0) {
    const char* label = ofn.lpstrCustomFilter;
    size_t labelLen = strnlen(label, ofn.nMaxCustFilter);
    if (labelLen + 1 < ofn.nMaxCustFilter) {
      const char* pattern = label + labelLen + 1;
      size_t patternLen = strnlen(pattern, ofn.nMaxCustFilter - labelLen - 1);
      if (patternLen > 0) {
        std::string p(pattern, patternLen);
        out->push_back({labelLen ? std::string(label, labelLen) : p, p});
        *hasCustom = true;
      }
    }
  }
  // Pairs until an empty description.
  for (const char* p = ofn.lpstrFilter; p && *p;) {
    std::string label = p;
    p += label.size() + 1;
    std::string patterns = p;
    p += patterns.size() + 1;
    out->push_back({label, patterns});
  }
  // 0 names the custom filter (the first one when there is none); past the end, the first pair.
  int offset = *hasCustom ? 1 : 0;
  int index = ofn.nFilterIndex == 0 ? 0 : int(ofn.nFilterIndex) - 1 + offset;
  if (index >= int(out->size())) index = offset < int(out->size()) ? offset : 0;
  *selected = index;
}

void StoreCustomFilter(OPENFILENAME& ofn, const std::string& pattern) {
  if (!ofn.lpstrCustomFilter || ofn.nMaxCustFilter == 0) return;
  size_t labelLen = strnlen(ofn.lpstrCustomFilter, ofn.nMaxCustFilter);
  // The description, its terminator, the pattern and its terminator must all fit.
  if (labelLen + 1 + pattern.size() + 1 > ofn.nMaxCustFilter) return;
  memcpy(ofn.lpstrCustomFilter + labelLen + 1, pattern.c_str(), pattern.size() + 1);
}

bool FileMatches(const std::string& patterns, const std::string& dir, const std::string& name,
                 bool executable) {
  bool programs = false;
  for (const std::string& p : Split(patterns)) {
    if (kernel::MatchesPattern(p, name)) return true;
    programs = programs || NamesPrograms(p);
  }
  return programs && executable &&
         kernel::IsProgramFile(dir == "/" ? "/" + name : dir + "/" + name);
}

}  // namespace win16::commdlg

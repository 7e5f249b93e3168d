// The items of a list box: strings with their item data, kept in order, sorted on request in
// the order of lstrcmpi, as Windows sorts list boxes.
#pragma once
#include <string>
#include <vector>

#include "win16/wintypes.h"

namespace win16::user::controls {

struct ListItem {
  std::string text;
  DWORD data = 0;
};

class ListItems {
 public:
  int Count() const { return int(items_.size()); }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  ListItem& operator[](int index) { return items_[size_t(index)]; }
  // Adds at the sorted position (after equal items) or at the end; returns the index.
  int Add(const std::string& text, bool sorted);
  // Adds many at once, each where Add would put it; returns the highest index given to one of
  // them, -1 when there were none. `follow`, when given, is an index before and after.
  int AddAll(std::vector<std::string> texts, bool sorted, int* follow = nullptr);
  // Inserts before `index` (-1: at the end); -1 when the index is past the end.
  int Insert(int index, const std::string& text);
  void Erase(int index) { items_.erase(items_.begin() + index); }
  void Clear() { items_.clear(); }
  // The first item after `start` (-1: from the top), wrapping, whose text begins with
  // `prefix` without regard to case; -1 when none does.
  int FindPrefix(int start, const std::string& prefix) const;

 private:
  std::vector<ListItem> items_;
};

}  // namespace win16::user::controls

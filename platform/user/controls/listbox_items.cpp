#include "user/controls/listbox_items.h"

#include <algorithm>
#include <strings.h>

namespace win16::user::controls {

int CompareNoCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str());
}

int ListItems::Add(const std::string& text, bool sorted) {
  auto at = items_.end();
  if (sorted)
    at = std::upper_bound(items_.begin(), items_.end(), text,
                          [](const std::string& t, const ListItem& item) {
                            return CompareNoCase(t, item.text) < 0;
                          });
  at = items_.insert(at, ListItem{text, 0});
  return int(at - items_.begin());
}

int ListItems::Insert(int index, const std::string& text) {
  if (index < 0) index = Count();
  if (index > Count()) return -1;
  items_.insert(items_.begin() + index, ListItem{text, 0});
  return index;
}

int ListItems::FindPrefix(int start, const std::string& prefix) const {
  int n = Count();
  if (n == 0) return -1;
  if (start < -1 || start >= n) start = -1;
  for (int i = 1; i <= n; ++i) {
    int index = (start + i) % n;
    const std::string& text = items_[size_t(index)].text;
    if (text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0)
      return index;
  }
  return -1;
}

}  // namespace win16::user::controls

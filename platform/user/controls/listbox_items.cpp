#include "user/controls/listbox_items.h"

#include <algorithm>

#include "kernel/nocase.h"
#include "win16/user.h"

namespace win16::user::controls {

namespace {

bool Before(const std::string& a, const std::string& b) {
  return lstrcmpi(a.c_str(), b.c_str()) < 0;
}

}  // namespace

int ListItems::Add(const std::string& text, bool sorted) {
  auto at = items_.end();
  if (sorted)
    at = std::upper_bound(
        items_.begin(), items_.end(), text,
        [](const std::string& t, const ListItem& item) { return Before(t, item.text); });
  at = items_.insert(at, ListItem{text, 0});
  return int(at - items_.begin());
}

int ListItems::AddAll(std::vector<std::string> texts, bool sorted, int* follow) {
  if (texts.empty()) return -1;
  if (!sorted) {
    for (std::string& t : texts) items_.push_back(ListItem{std::move(t), 0});
    return Count() - 1;
  }
  // Sorting the new ones and merging them in keeps a directory of thousands of files fast;
  // on a tie the item that was there first stays first, as Add does.
  std::stable_sort(texts.begin(), texts.end(), Before);
  std::vector<ListItem> merged;
  merged.reserve(items_.size() + texts.size());
  auto old = items_.begin();
  auto added = texts.begin();
  int last = -1, followed = -1;
  while (old != items_.end() || added != texts.end()) {
    if (added != texts.end() && (old == items_.end() || Before(*added, old->text))) {
      last = int(merged.size());
      merged.push_back(ListItem{std::move(*added++), 0});
    } else {
      if (follow && *follow == int(old - items_.begin())) followed = int(merged.size());
      merged.push_back(std::move(*old++));
    }
  }
  items_ = std::move(merged);
  if (follow) *follow = followed;
  return last;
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
    if (text.size() >= prefix.size() &&
        win16::CompareNoCaseN(text.c_str(), prefix.c_str(), prefix.size()) == 0)
      return index;
  }
  return -1;
}

}  // namespace win16::user::controls

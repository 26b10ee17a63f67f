// The ordered list the catalogues keep their entries in. Entries are shared records: a screen or
// the level controller holds on to one, and positions are found by identity, not by value.
#pragma once

#include <memory>
#include <vector>

namespace rr {

template <class T>
class CatalogueList {
 public:
  using Entry = std::shared_ptr<T>;

  // The entry at `index`; none when the index lies outside the list.
  Entry At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return entries[static_cast<size_t>(index)];
  }
  // Position of this very entry, -1 when it is not in the list (or is null).
  int IndexOf(const T* entry) const {
    if (!entry) return -1;
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].get() == entry) return static_cast<int>(i);
    return -1;
  }
  int IndexOf(const Entry& entry) const { return IndexOf(entry.get()); }
  int Count() const { return static_cast<int>(entries.size()); }
  bool Empty() const { return entries.empty(); }

  // Appends a copy of `value` and returns the new entry.
  Entry Add(T value) {
    entries.push_back(std::make_shared<T>(std::move(value)));
    return entries.back();
  }
  void Add(Entry entry) { entries.push_back(std::move(entry)); }
  void Clear() { entries.clear(); }

  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }

 private:
  std::vector<Entry> entries;
};

}  // namespace rr

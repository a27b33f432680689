#pragma once
// A table of live objects of one kind, handed out as small integer handles.
// Handles count from 1, so 0 and -1 (a failed load) never name a record; a
// number that names no live record is refused by find().
#include <climits>
#include <memory>
#include <vector>

namespace orvo::sdl {

template <typename Record>
class LiveTable {
 public:
  // The handle of the new record, or -1 when no handle is left.
  int add(std::unique_ptr<Record> record) {
    if (!record || slots_.size() >= static_cast<std::size_t>(INT_MAX)) return -1;
    slots_.push_back(std::move(record));
    return static_cast<int>(slots_.size());
  }

  // The live record of a handle; null for any other number.
  Record* find(int handle) {
    if (handle < 1 || static_cast<std::size_t>(handle) > slots_.size()) return nullptr;
    return slots_[static_cast<std::size_t>(handle) - 1].get();
  }
  const Record* find(int handle) const { return const_cast<LiveTable*>(this)->find(handle); }

  int count() const { return static_cast<int>(slots_.size()); }

  template <typename Visit>
  void forEach(Visit visit) {
    for (auto& record : slots_) visit(*record);
  }

  void clear() { slots_.clear(); }

 private:
  std::vector<std::unique_ptr<Record>> slots_;
};

}  // namespace orvo::sdl

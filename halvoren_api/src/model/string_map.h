// StringMap<T>: the wire models' map from text keys to values, keeping the keys in the order they came.
//
// A JSON object read into a model member of type Map<String, T> becomes a StringMap whose entries stand in
// the object's key order, and it is written back in that order. Lookup is linear: these maps are small
// (a handful of error payload entries or per-key counters). Equality is by value and ignores order, like
// a map's; the hash agrees with it.
//
//   StringMap<qint64> counts;
//   counts.insert(u"unread"_s, 3);
//   if (const qint64* n = counts.find(u"unread"_s)) ...
//   for (const auto& [key, value] : counts) ...
//
// A plain value type; not shared between threads while being changed.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

namespace halvoren::api {

template <typename T>
class StringMap {
 public:
  using Entry = std::pair<QString, T>;

  StringMap() = default;
  StringMap(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) insert(e.first, e.second);
  }

  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  const QString& keyAt(qsizetype i) const { return entries_.at(i).first; }
  const T& valueAt(qsizetype i) const { return entries_.at(i).second; }

  const T* find(const QString& key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  bool contains(const QString& key) const { return find(key) != nullptr; }

  // Replaces the value of an existing key in place; a new key goes last.
  T& insert(const QString& key, T value) {
    for (Entry& e : entries_)
      if (e.first == key) return e.second = std::move(value);
    return entries_.emplaceBack(key, std::move(value)).second;
  }
  // Appends without looking for the key: for readers that know the keys are distinct.
  T& append(const QString& key) { return entries_.emplaceBack(key, T{}).second; }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  bool operator==(const StringMap& other) const {
    if (size() != other.size()) return false;
    for (const Entry& e : entries_) {
      const T* v = other.find(e.first);
      if (!v || !(*v == e.second)) return false;
    }
    return true;
  }

 private:
  QList<Entry> entries_;
};

}  // namespace halvoren::api

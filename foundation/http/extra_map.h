// ExtraMap: the per-request map of extra entries that interceptors use as markers ("skipAuth",
// "authRetried", "secure", …). The client itself never reads it.
//
// Values are of any copyable type; read them back with the type they were stored as.
//
//   options->extra.set(u"authRetried"_s, true);
//   options->extra.isTrue(u"authRetried"_s);                  // exactly the boolean true
//   auto used = options->extra.get<QString>(u"authAccessTokenUsed"_s);
//
// A value type; copy freely.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <any>
#include <map>
#include <optional>

namespace halvoren::foundation {

class ExtraMap {
 public:
  template <typename T>
  void set(const QString& key, T value) {
    entries_.insert_or_assign(key, std::any(std::move(value)));
  }
  // Stored as QString, so that get<QString> finds it.
  void set(const QString& key, const char* utf8) { set(key, QString::fromUtf8(utf8)); }

  bool contains(const QString& key) const { return entries_.contains(key); }
  void remove(const QString& key) { entries_.erase(key); }

  // The raw entry, or null when absent.
  const std::any* find(const QString& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  // The value when present and stored as T; none otherwise.
  template <typename T>
  std::optional<T> get(const QString& key) const {
    const std::any* entry = find(key);
    if (!entry) return std::nullopt;
    if (const T* value = std::any_cast<T>(entry)) return *value;
    return std::nullopt;
  }
  // True only for the boolean true (not 1, not "true").
  bool isTrue(const QString& key) const { return get<bool>(key).value_or(false); }

  QStringList keys() const {
    QStringList keys;
    for (const auto& [key, value] : entries_) keys.append(key);
    return keys;
  }
  qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }

 private:
  std::map<QString, std::any> entries_;
};

}  // namespace halvoren::foundation

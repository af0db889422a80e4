#include "foundation/http/http_headers.h"

namespace halvoren::foundation {

HttpHeaders::HttpHeaders(std::initializer_list<std::pair<QString, QString>> pairs) {
  for (const auto& [name, value] : pairs) add(name, value);
}

qsizetype HttpHeaders::indexOf(const QString& name) const {
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

void HttpHeaders::set(const QString& name, const QString& value) {
  const qsizetype i = indexOf(name);
  if (i < 0) {
    entries_.append(Entry{name, {value}});
  } else {
    entries_[i].values = QStringList{value};
  }
}

void HttpHeaders::add(const QString& name, const QString& value) {
  const qsizetype i = indexOf(name);
  if (i < 0) {
    entries_.append(Entry{name, {value}});
  } else {
    entries_[i].values.append(value);
  }
}

void HttpHeaders::remove(const QString& name) {
  entries_.removeIf([&](const Entry& e) { return e.name.compare(name, Qt::CaseInsensitive) == 0; });
}

bool HttpHeaders::contains(const QString& name) const { return indexOf(name) >= 0; }

QStringList HttpHeaders::values(const QString& name) const {
  const qsizetype i = indexOf(name);
  return i < 0 ? QStringList() : entries_[i].values;
}

std::optional<QString> HttpHeaders::value(const QString& name) const {
  const qsizetype i = indexOf(name);
  if (i < 0) return std::nullopt;
  return entries_[i].values.join(QStringLiteral(", "));
}

QStringList HttpHeaders::names() const {
  QStringList names;
  names.reserve(entries_.size());
  for (const auto& e : entries_) names.append(e.name);
  return names;
}

bool HttpHeaders::operator==(const HttpHeaders& other) const {
  if (entries_.size() != other.entries_.size()) return false;
  for (qsizetype i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name.compare(other.entries_[i].name, Qt::CaseInsensitive) != 0) return false;
    if (entries_[i].values != other.entries_[i].values) return false;
  }
  return true;
}

}  // namespace halvoren::foundation

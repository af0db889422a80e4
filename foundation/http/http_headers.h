// HttpHeaders: an ordered header map whose names compare without regard to case and whose values may repeat.
//
// Used for the headers of a request (usually one value per name) and of a response (a name may carry several
// values, such as two "retry-after" fields). Names keep the spelling they were first given.
//
//   HttpHeaders h;
//   h.set(u"Content-Type"_s, u"application/json"_s);
//   h.value(u"content-type"_s);        // "application/json"
//   h.remove(u"AUTHORIZATION"_s);      // removes "Authorization" too
//
// A value type; copy freely. Not for printing: header values may hold secrets (see RequestOptions::describe).
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

namespace halvoren::foundation {

class HttpHeaders {
 public:
  struct Entry {
    QString name;
    QStringList values;
    bool operator==(const Entry&) const = default;
  };

  HttpHeaders() = default;
  // Each pair is added in order; a repeated name gains another value.
  HttpHeaders(std::initializer_list<std::pair<QString, QString>> pairs);

  // Replaces every value of `name` with `value` (in the position of the first occurrence).
  void set(const QString& name, const QString& value);
  // Adds one more value to `name`, or a new entry at the end.
  void add(const QString& name, const QString& value);
  void remove(const QString& name);

  bool contains(const QString& name) const;
  // All values of `name` in arrival order; empty when absent.
  QStringList values(const QString& name) const;
  // The single value of `name`; several values are joined with ", " as one field (RFC 9110, 5.3), so a
  // repeated numeric header such as "retry-after" does not read as a number. None when absent.
  std::optional<QString> value(const QString& name) const;

  QStringList names() const;
  const QList<Entry>& entries() const { return entries_; }
  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }

  // Same names (ignoring case) with the same values, in the same order.
  bool operator==(const HttpHeaders& other) const;

 private:
  qsizetype indexOf(const QString& name) const;

  QList<Entry> entries_;
};

}  // namespace halvoren::foundation

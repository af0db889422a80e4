// QueryParameters: the ordered, typed query map of a request (also the fields of a form body).
//
// Parameters are rendered in insertion order, so an operation's declared order is what goes on the wire.
// Inserting a key that is already present replaces its value in place.
//
//   QueryParameters q;
//   q.insert(u"page"_s, 0);
//   q.insert(u"userIds"_s, QList<qint64>{5, 9});
//   q.toQueryString();                      // "page=0&userIds=5&userIds=9"
//
// A value type; copy freely.
#pragma once

#include "foundation/http/query_value.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <initializer_list>
#include <utility>

namespace halvoren::foundation {

class QueryParameters {
 public:
  using Entry = std::pair<QString, QueryValue>;

  QueryParameters() = default;
  QueryParameters(std::initializer_list<Entry> entries);

  void insert(const QString& key, QueryValue value);
  void remove(const QString& key);
  bool contains(const QString& key) const;
  // The value under `key`, or null when absent.
  const QueryValue* find(const QString& key) const;

  const QList<Entry>& entries() const { return entries_; }
  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }

  // "k=v&k=v", percent-encoded (a space becomes %20). An empty list contributes nothing.
  QByteArray toQueryString() const;
  // The same pairs as an application/x-www-form-urlencoded body (a space becomes "+").
  QByteArray toFormBody() const;

  bool operator==(const QueryParameters&) const = default;

 private:
  QList<Entry> entries_;
};

}  // namespace halvoren::foundation

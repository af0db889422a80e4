// RouterLocation: a location string of the app's location scheme split into its path and decoded query.
//
// Use it wherever a location is matched or read: the router, route guards, intent decoders.
//
//   auto loc = RouterLocation::parse(u"/c/a%2Fb/questions/?topic=3&q=a+b"_s);
//   loc.path;                      // "/c/a%2Fb/questions"   (still encoded; a trailing "/" is dropped)
//   loc.segments();                // {"c", "a%2Fb", "questions"}
//   loc.queryValue(u"q"_s);        // "a b"
//
// Rules: the path always starts with "/"; a trailing "/" (other than the root) is dropped, so "/home/" and
// "/home" are the same location; a "#" and what follows is ignored. The path stays percent-encoded so that an
// encoded "/" inside a segment never splits it; segments are decoded one by one when they become parameters.
// Query keys and values are decoded, "+" meaning a space. A value type; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <utility>

namespace halvoren::foundation {

struct RouterLocation {
  QString path = QStringLiteral("/");
  // The raw query after "?", empty when there is none.
  QString query;
  // The decoded query in order; a key without "=" has an empty value.
  QList<std::pair<QString, QString>> queryItems;

  static RouterLocation parse(const QString& location);

  // The canonical location text: path, then "?" and the raw query when there is one.
  QString text() const;
  // The raw (still encoded) segments of the path; the root has none.
  QStringList segments() const;
  bool hasQueryKey(const QString& key) const;
  // The first value under `key`.
  std::optional<QString> queryValue(const QString& key) const;

  bool operator==(const RouterLocation&) const = default;
};

// Percent-decodes one path segment or query component (UTF-8); `plusIsSpace` for query components.
QString decodeLocationComponent(const QString& raw, bool plusIsSpace);

// Parses a whole decimal 64-bit number; none for empty text, signs other than a leading "-", or overflow.
std::optional<qint64> parseWholeNumber(const QString& text);

}  // namespace halvoren::foundation

#include "foundation/router/router_location.h"

#include <QtCore/QByteArray>

namespace halvoren::foundation {

RouterLocation RouterLocation::parse(const QString& location) {
  RouterLocation out;
  QString text = location;
  if (const auto hash = text.indexOf(u'#'); hash >= 0) text.truncate(hash);
  QString path = text;
  if (const auto mark = text.indexOf(u'?'); mark >= 0) {
    path = text.left(mark);
    out.query = text.mid(mark + 1);
  }
  if (!path.startsWith(u'/')) path.prepend(u'/');
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  out.path = path;
  if (!out.query.isEmpty()) {
    const auto pairs = out.query.split(u'&', Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
      const auto eq = pair.indexOf(u'=');
      const QString key = eq < 0 ? pair : pair.left(eq);
      const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
      out.queryItems.append({decodeLocationComponent(key, true), decodeLocationComponent(value, true)});
    }
  }
  return out;
}

QString RouterLocation::text() const { return query.isEmpty() ? path : path + u'?' + query; }

QStringList RouterLocation::segments() const {
  if (path == u"/") return {};
  // Keeps empty segments ("//"): they match no pattern, so a malformed path finds no route.
  return path.mid(1).split(u'/');
}

bool RouterLocation::hasQueryKey(const QString& key) const {
  for (const auto& item : queryItems) {
    if (item.first == key) return true;
  }
  return false;
}

std::optional<QString> RouterLocation::queryValue(const QString& key) const {
  for (const auto& item : queryItems) {
    if (item.first == key) return item.second;
  }
  return std::nullopt;
}

QString decodeLocationComponent(const QString& raw, bool plusIsSpace) {
  QByteArray bytes = raw.toUtf8();
  if (plusIsSpace) bytes.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

std::optional<qint64> parseWholeNumber(const QString& text) {
  if (text.isEmpty() || text.startsWith(u'+') || text.trimmed().size() != text.size()) return std::nullopt;
  bool ok = false;
  const qint64 value = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace halvoren::foundation

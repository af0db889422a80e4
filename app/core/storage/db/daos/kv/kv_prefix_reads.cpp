#include "app/core/storage/db/daos/kv/kv_prefix_reads.h"

#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/tables/app_kv.h"

#include <QtCore/QList>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::SqlConnection;
using foundation::SqlExpr;
using foundation::SqlValue;

std::optional<QString> kvPrefixUpperBound(const QString& prefix) {
  // The last code point raised by one, carrying past the last code point and skipping surrogates.
  QList<uint> points = prefix.toUcs4();
  while (!points.isEmpty()) {
    uint last = points.takeLast();
    if (last >= 0x10FFFF) continue;
    ++last;
    if (last >= 0xD800 && last <= 0xDFFF) last = 0xE000;
    points.append(last);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
  }
  return std::nullopt;
}

QMap<QString, QString> kvValuesByPrefixSync(const KvDao& kv, SqlConnection& c, const QString& prefix) {
  QMap<QString, QString> values;
  if (prefix.isEmpty()) return values;
  SqlExpr range(u"\"key\" >= ?"_s, {SqlValue(prefix)});
  if (const auto upper = kvPrefixUpperBound(prefix))
    range = range && SqlExpr(u"\"key\" < ?"_s, {SqlValue(*upper)});
  for (const AppKvEntry& row : c.selectRows(kv.database().appKv(), range)) values.insert(row.key, row.value);
  return values;
}

foundation::Stream<QMap<QString, QString>> watchKvPrefix(const std::shared_ptr<KvDao>& kv, QString prefix) {
  auto query = [dao = *kv, prefix](SqlConnection& c) { return kvValuesByPrefixSync(dao, c, prefix); };
  AppDatabase& database = kv->database();
  return database.watch({database.appKv().sqlName()}, query);
}

}  // namespace halvoren

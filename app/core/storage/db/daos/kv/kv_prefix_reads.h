// The key-value rows whose keys start with one prefix, read together: a store that keeps one row per item
// ("chat.draft.<chatId>") reads or watches them all with one statement instead of one per key.
//
//   QMap<QString, QString> rows = kvValuesByPrefixSync(*kv, c, u"chat.draft."_s);   // on the worker
//   Subscription s = watchKvPrefix(kv, u"chat.draft."_s).listen([](const QMap<QString, QString>& rows) { … });
//
// Keys are compared exactly (case included) in SQLite's binary order; an empty prefix matches nothing. The
// watch gives the rows on listen and after every committed write to the key-value table (one listener per
// stream). UI thread for the watch; the DAO must outlive it.
#pragma once

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

// The smallest text greater than every text that starts with `prefix`, in SQLite's binary (UTF-8, so code
// point) order; nullopt when no such text exists.
std::optional<QString> kvPrefixUpperBound(const QString& prefix);

// The rows whose keys start with `prefix`, key to value.
QMap<QString, QString> kvValuesByPrefixSync(const KvDao& kv, foundation::SqlConnection& c,
                                            const QString& prefix);

foundation::Stream<QMap<QString, QString>> watchKvPrefix(const std::shared_ptr<KvDao>& kv, QString prefix);

}  // namespace halvoren

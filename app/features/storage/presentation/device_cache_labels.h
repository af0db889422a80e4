// The option lists of the media cache settings and the labels of any value of them, listed or not.
//
//   mediaCacheTtlLabel(std::chrono::days(14), texts);    // "14 days" ("14 дней")
//   mediaCacheMaxBytesLabel(std::nullopt, texts);        // "No limit"
//   mediaCacheOptionIndex(kMediaCacheTtlOptions, budget.ttl);   // 2 for 30 days, none when not listed
//
// Pure; UI thread (the texts are the catalogue's).
#pragma once

#include "app/l10n/storage_strings.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

using MediaCacheTtl = std::optional<std::chrono::seconds>;

// In sheet order; none (keep always, no limit, video off) last.
const QList<MediaCacheTtl>& mediaCacheTtlOptions();
const QList<std::optional<qint64>>& mediaCacheMaxBytesOptions();
const QList<std::optional<qint64>>& videoCacheMaxBytesOptions();

QString mediaCacheTtlLabel(MediaCacheTtl ttl, const StorageStrings& texts);
QString mediaCacheMaxBytesLabel(std::optional<qint64> bytes, const StorageStrings& texts);
QString videoCacheMaxBytesLabel(std::optional<qint64> bytes, const StorageStrings& texts);

// The position of `value` in `options`, none when it is not one of them.
template <typename T>
std::optional<int> mediaCacheOptionIndex(const QList<T>& options, const T& value) {
  const qsizetype at = options.indexOf(value);
  return at < 0 ? std::nullopt : std::optional<int>(int(at));
}

}  // namespace halvoren

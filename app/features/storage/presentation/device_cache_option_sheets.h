// The bottom sheets of the media cache settings: a list of options with the current one checked, and the
// list of what "Clear cache" can clear.
//
//   std::optional<int> index = co_await showMediaCacheOptionsSheet(this, title, u"media-cache-ttl"_s,
//                                                                  labels, current);   // none: closed
//   std::optional<MediaCacheClearOption> what = co_await showMediaCacheClearSheet(this);
//
// Row i of an options sheet is keyed prefix + "-" + i; clear rows "media-cache-clear-" + the option's name.
// A tap closes the sheet with the row's choice. UI thread only; the caller checks its own lifetime after the
// co_await.
#pragma once

#include "app/core/storage/media_cache/media_cache_janitor.h"
#include "app/l10n/storage_strings.h"

#include "foundation/async/task.h"

#include <QtCore/QStringList>

#include <optional>

class QWidget;

namespace halvoren {

QCoro::Task<std::optional<int>> showMediaCacheOptionsSheet(QWidget* context, QString title, QString keyPrefix,
                                                           QStringList labels, std::optional<int> current);

QCoro::Task<std::optional<MediaCacheClearOption>> showMediaCacheClearSheet(QWidget* context);

// Every clear option in sheet order, with its name ("all", …, "olderThanWeek") and label.
const QList<MediaCacheClearOption>& mediaCacheClearOptions();
QString mediaCacheClearOptionName(MediaCacheClearOption option);
QString mediaCacheClearOptionLabel(MediaCacheClearOption option, const StorageStrings& texts);

}  // namespace halvoren

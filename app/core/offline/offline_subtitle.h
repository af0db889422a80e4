// offlineSubtitle: the small line under a list's title while the list syncs or the server is unreachable.
//
//   header->setSubtitle(offlineSubtitle(this, status, u"12 members"_s, !rows.isEmpty()));
//
// "Updating…" while syncing with local rows on screen; "Connecting…" while offline, or syncing with nothing
// to show; the fallback (or nothing) when idle. The wording follows the widget's language (English or
// Russian). UI thread only.
#pragma once

#include "app/core/offline/sync_status.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

std::optional<QString> offlineSubtitle(const QWidget* context, const SyncStatus& status,
                                       const std::optional<QString>& fallback = std::nullopt,
                                       bool hasLocalData = false);

}  // namespace halvoren

#include "app/core/offline/offline_subtitle.h"
#include "app/l10n/kit_strings.h"

namespace halvoren {

std::optional<QString> offlineSubtitle(const QWidget* context, const SyncStatus& status,
                                       const std::optional<QString>& fallback, bool hasLocalData) {
  if (status.phase == SyncPhase::syncing && hasLocalData) {
    return KitStrings::of(context).kitOfflineUpdating();
  }
  if (status.phase == SyncPhase::idle) return fallback;
  return KitStrings::of(context).kitOfflineConnecting();
}

}  // namespace halvoren

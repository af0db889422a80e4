#include "app/core/offline/offline_subtitle.h"

#include "app/core/theme/kit_text.h"

namespace halvoren {

std::optional<QString> offlineSubtitle(const QWidget* context, const SyncStatus& status,
                                       const std::optional<QString>& fallback, bool hasLocalData) {
  if (status.phase == SyncPhase::syncing && hasLocalData) {
    return kitText(context, QStringLiteral("Updating…"), QStringLiteral("Обновление…"));
  }
  if (status.phase == SyncPhase::idle) return fallback;
  return kitText(context, QStringLiteral("Connecting…"), QStringLiteral("Соединение…"));
}

}  // namespace halvoren

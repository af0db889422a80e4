#include "app/features/chat/presentation/media_viewer/viewer_texts.h"

#include "app/l10n/skeleton_date_format.h"

#include <chrono>

namespace halvoren {

std::optional<QString> viewerSenderName(std::optional<qint64> senderId,
                                        const QMap<qint64, ChatParticipantInfo>& participants,
                                        const QString& formerMemberLabel,
                                        const std::optional<QString>& senderName) {
  if (!senderId) return std::nullopt;
  if (senderName) {
    const QString own = senderName->trimmed();
    if (!own.isEmpty()) return own;
  }
  auto it = participants.constFind(*senderId);
  if (it == participants.cend()) return std::nullopt;
  const QString name = it->displayName().trimmed();
  return name.isEmpty() ? formerMemberLabel : name;
}

QString viewerDateSubtitle(const std::optional<foundation::DateTime>& sentAt, foundation::DateTime now,
                           const QString& localeName, const ViewerDayLabels& labels) {
  if (!sentAt) return {};
  const QDateTime at = sentAt->toLocal().toQDateTime();
  const QDateTime today = now.toLocal().toQDateTime();
  const QDateTime dayBefore = (now - std::chrono::hours(24)).toLocal().toQDateTime();
  const QString time = SkeletonDateFormat(QStringLiteral("Hm"), localeName).format(at);
  QString day;
  if (at.date() == today.date()) {
    day = labels.today;
  } else if (at.date() == dayBefore.date()) {
    day = labels.yesterday;
  } else if (at.date().year() == today.date().year()) {
    day = SkeletonDateFormat(QStringLiteral("MMMMd"), localeName).format(at.date());
  } else {
    day = SkeletonDateFormat(QStringLiteral("yMMMMd"), localeName).format(at.date());
  }
  return day + QStringLiteral(", ") + time;
}

}  // namespace halvoren

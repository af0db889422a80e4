// The texts of the media viewer's top bar: the sender line and the date line of the current item.
//
//   viewerSenderName(item.senderId, participants, u"Former member"_s, item.senderName);   // "Ann Lee"
//   viewerDateSubtitle(item.sentAt, now, u"en"_s, {u"Today"_s, u"Yesterday"_s});         // "Today, 09:05"
//
// Pure; UI thread (the date formatters are not shared between threads).
#pragma once

#include "app/features/chat/domain/chat_participant_info.h"

#include "foundation/time/date_time.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// The item's own sender name when it has one; else the participant's display name ("Former member" when that
// is blank); none without a sender id or for a sender who is not a participant.
std::optional<QString> viewerSenderName(std::optional<qint64> senderId,
                                        const QMap<qint64, ChatParticipantInfo>& participants,
                                        const QString& formerMemberLabel,
                                        const std::optional<QString>& senderName);

struct ViewerDayLabels {
  QString today;
  QString yesterday;
};

// "<day>, <time>" in local time: Today or Yesterday, else the month and day (with the year when it is not
// the current one); "" without a time.
QString viewerDateSubtitle(const std::optional<foundation::DateTime>& sentAt, foundation::DateTime now,
                           const QString& localeName, const ViewerDayLabels& labels);

}  // namespace halvoren

// The texts of the chat content tabs' rows and their paging rule, apart from the widgets.
//
//   if (shouldPageContentTab(isActive, bar->value(), bar->maximum())) spawn(controller->loadMore(), kArea);
//   std::optional<QString> sender = contentSenderLabel(item.senderId, item.senderName, meId, names,
//   u"You"_s); QString sub = fileRowSubtitle(item, sizeLabels, shortDate, sender);      // "1.5 MB · 05.03.24
//   · Anna" QString title = voiceRowTitle(item.durationMs, playerView, u"Voice message"_s);   // "0:03 /
//   1:15"
//
// Pure; any thread (the date text comes from the caller).
#pragma once

#include "app/features/chat/application/voice/voice_player_state.h"
#include "app/features/chat/data/chat_link_item.h"
#include "app/features/chat/data/chat_media_item.h"
#include "app/features/chat/presentation/message_media_labels.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

inline constexpr double kContentTabPageShare = 0.7;

// Only the active tab pages, only when its content scrolls, and from 70 % of the scroll extent on.
bool shouldPageContentTab(bool isActive, double offset, double maxExtent);

// "You" for the user's own items, else the trimmed sender name, else the participant's name, a name set apart
// as a received run (app/l10n/received_text.h) for the rows that join it to their size and date; none without
// a sender or a name.
std::optional<QString> contentSenderLabel(std::optional<qint64> senderId,
                                          const std::optional<QString>& senderName,
                                          std::optional<qint64> meId,
                                          const QHash<qint64, QString>& participantNames, const QString& you);

// The size (when above 0), the date and the sender, joined by " · ".
QString fileRowSubtitle(const ChatMediaItem& item, const MessageMediaLabels& sizeLabels, const QString& date,
                        const std::optional<QString>& sender);

// The URL's host without a leading "www."; empty when the URL does not parse or has no host.
QString linkDomain(const std::optional<QString>& url);
// The link row's subtitle: the domain, only when the link has a non-blank title and the domain is not empty.
std::optional<QString> linkRowSubtitle(const ChatLinkItem& item);

// Whole seconds as minutes (never rolled into hours) and two-digit seconds: 0:07, 4:05, 75:00.
QString formatVoicePosition(foundation::Duration position);
QString voiceRowTitle(std::optional<qint64> durationMs, const VoiceBubbleState& player,
                      const QString& voiceMessage);

}  // namespace halvoren

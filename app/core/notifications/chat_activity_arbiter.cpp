#include "app/core/notifications/chat_activity_arbiter.h"

#include "app/l10n/received_text.h"

namespace halvoren {

ChatActivityDecision decideChatActivity(const ChatActivityEvent& event,
                                        const std::optional<ChatRowSummary>& row,
                                        std::optional<qint64> signedInUserId, const GateContext& gate,
                                        std::optional<qint64> lastSurfacedMessageId,
                                        bool lifecycleStateKnown) {
  if (event.kind == QStringLiteral("CLEAR")) return SuppressChatActivity{QStringLiteral("clear")};
  if (event.senderId && event.senderId == signedInUserId)
    return SuppressChatActivity{QStringLiteral("ownEcho")};
  if (event.messageType == QStringLiteral("SYSTEM"))
    return SuppressChatActivity{QStringLiteral("systemMessage")};
  if (gate.isViewing(event.chatId)) return SuppressChatActivity{QStringLiteral("viewing")};
  if (row && row->muted && event.kind != QStringLiteral("MENTION"))
    return SuppressChatActivity{QStringLiteral("muted")};
  if (event.lastMessageId && lastSurfacedMessageId && *lastSurfacedMessageId >= *event.lastMessageId) {
    return SuppressChatActivity{QStringLiteral("alreadySurfaced")};
  }

  SurfaceChatActivity activity;
  activity.chatId = event.chatId;
  activity.surface = gate.foreground && lifecycleStateKnown ? ChatActivitySurface::inAppBanner
                                                            : ChatActivitySurface::osNotification;
  // What others wrote or named (the chat's title, the sender's name, the text or a file's name) reads in the
  // order it was written, in the banner and in the desktop's notification alike.
  activity.preview = withDirectionControlsReplaced(event.preview);
  activity.messageId = event.lastMessageId;
  if (row) {
    const QString title = row->title.trimmed();
    if (!title.isEmpty()) activity.title = withDirectionControlsReplaced(title);
    activity.avatarUrl = row->avatarUrl;
    activity.avatarSeed = row->avatarSeed;
  }
  if (event.senderName) activity.senderName = withDirectionControlsReplaced(*event.senderName);
  activity.senderId = event.senderId;
  return activity;
}

QString composeChatActivityBody(const SurfaceChatActivity& activity, const QString& fallback) {
  const QString preview = activity.preview.trimmed();
  const QString sender = activity.senderName.value_or(QString()).trimmed();
  if (sender.isEmpty() && preview.isEmpty()) return fallback;
  return namedLine(sender, preview);
}

}  // namespace halvoren

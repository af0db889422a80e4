// The vocabulary of the chat activity arbiter: what the client is showing (GateContext), the chat list row
// the arbiter consults (ChatRowSummary) and its verdict (ChatActivityDecision).
//
//   GateContext gate{.foreground = true, .activeChatId = 42};
//   gate.isViewing(42);                                     // true: chat 42 is on screen
//   if (const auto* s = std::get_if<SurfaceChatActivity>(&decision)) show(*s);
//
// Value types.
#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

struct GateContext {
  bool foreground = false;
  std::optional<qint64> activeChatId;
  QSet<qint64> viewedChatIds;  // further chats on screen; none in this client

  bool isViewing(qint64 chatId) const { return foreground && activeChatId == chatId; }
  bool operator==(const GateContext&) const = default;
};

// The fields of a chat list row that notifications and unread counts use.
struct ChatRowSummary {
  qint64 id = 0;
  QString title;
  std::optional<QString> avatarUrl;
  std::optional<qint64> avatarSeed;  // the peer's user id for a personal chat, else the chat id
  qint64 unreadCount = 0;
  bool muted = false;
  std::optional<qint64> lastMessageId;
  bool operator==(const ChatRowSummary&) const = default;
};

enum class ChatActivitySurface { inAppBanner, osNotification };

struct SuppressChatActivity {
  QString reason;  // "clear", "ownEcho", "systemMessage", "viewing", "muted", "alreadySurfaced"
  bool operator==(const SuppressChatActivity&) const = default;
};

struct SurfaceChatActivity {
  qint64 chatId = 0;
  ChatActivitySurface surface = ChatActivitySurface::osNotification;
  QString preview;
  std::optional<qint64> messageId;
  std::optional<QString> title;
  std::optional<QString> senderName;
  std::optional<qint64> senderId;
  std::optional<QString> avatarUrl;
  std::optional<qint64> avatarSeed;
  bool operator==(const SurfaceChatActivity&) const = default;
};

using ChatActivityDecision = std::variant<SuppressChatActivity, SurfaceChatActivity>;

}  // namespace halvoren

// PinnedMessage: one pinned message of a chat as the pin banner and the pins list show it, and PinScope:
// whether it is pinned for everyone in the chat or only for the user.
//
//   QList<PinnedMessage> pins = co_await repo->getPins(chatId);
//   const auto ordered = pinsInChatOrder(pins);                      // chat_header_labels.h
//   pinScopeFromWire(u" self "_s);                                   // PinScope::self; unknown text: all
//
// Times are held in local time. A plain value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace halvoren {

namespace api {
struct PinnedMessageResponse;
}

enum class PinScope { all, self };

// "ALL", "SELF".
QString toWire(PinScope scope);
// The scope whose wire value equals the trimmed, upper-cased text; all for any other text.
PinScope pinScopeFromWire(QStringView text);
// "PinScope.all", "PinScope.self".
QString toString(PinScope scope);

struct PinnedMessage {
  qint64 messageId = 0;
  std::optional<qint64> senderId;
  QString type;  // the pinned message's wire type
  std::optional<QString> preview;
  foundation::DateTime sentAt;
  PinScope scope = PinScope::all;
  foundation::DateTime pinnedAt;
  std::optional<qint64> pinnedBy;

  static PinnedMessage fromResponse(const api::PinnedMessageResponse& pin);
  bool operator==(const PinnedMessage&) const = default;
};
size_t qHash(const PinnedMessage& pin, size_t seed = 0);

}  // namespace halvoren

// MessageJumpTarget: a message that a chat screen should page back to and scroll to (a search match, a pin,
// a reply quote), named by its server id and the time it was sent.
//
//   co_await controller->loadUntilMessage(target.messageId, target.sentAt);
//
// A value; any thread.
#pragma once

#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

struct MessageJumpTarget {
  qint64 messageId = 0;
  foundation::DateTime sentAt;
  // "MessageJumpTarget(#<id>, sentAt: <time>)".
  QString toString() const {
    return QStringLiteral("MessageJumpTarget(#%1, sentAt: %2)").arg(messageId).arg(sentAt.toIso8601String());
  }
  bool operator==(const MessageJumpTarget&) const = default;
};

}  // namespace halvoren

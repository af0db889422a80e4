// AvailableChannel: one chat of the workspace's catalogue that the user can see and may join.
//
//   AvailableChannel c = AvailableChannel::fromItem(item);   // kind chat for "GROUP", channel otherwise
//   AvailableChannel joined = c;  joined.joined = true;      // after joining; nothing else changes
//
// A value type; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren::api {
struct AvailableChannelItem;
}

namespace halvoren {

enum class AvailableChatKind { chat, channel };

struct AvailableChannel {
  qint64 id = 0;
  QString name;
  AvailableChatKind kind = AvailableChatKind::channel;
  bool selfJoin = false;
  bool joined = false;
  std::optional<QString> description;
  std::optional<QString> avatarUrl;
  std::optional<qint64> subscriberCount;

  static AvailableChannel fromItem(const api::AvailableChannelItem& item);

  bool operator==(const AvailableChannel&) const = default;
};

}  // namespace halvoren

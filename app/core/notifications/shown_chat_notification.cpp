#include "app/core/notifications/shown_chat_notification.h"

#include "foundation/json/json.h"
#include "foundation/json/json_limits.h"

#include <algorithm>
#include <limits>

namespace halvoren {
namespace {

constexpr int kMostNamed = 2 * ShownChatNotification::namedAtEachEnd;

std::optional<int> smallInteger(const foundation::Json& value, qint64 least) {
  const auto n = foundation::jsonInteger(value);
  if (!n || *n < least || *n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*n);
}

// The ids of `value`, oldest first and ending with `newest`; none when they are anything else.
std::optional<QList<qint64>> namedIds(const foundation::Json& value, qint64 newest, int count) {
  if (!value.is_array() || value.size() > static_cast<size_t>(std::min(count, kMostNamed)))
    return std::nullopt;
  QList<qint64> ids;
  ids.reserve(static_cast<qsizetype>(value.size()));
  for (const foundation::Json& item : value) {
    const auto id = foundation::jsonInteger(item);
    if (!id || (!ids.isEmpty() && *id <= ids.last())) return std::nullopt;
    ids.append(*id);
  }
  if (!ids.isEmpty() && ids.last() != newest) return std::nullopt;
  return ids;
}

}  // namespace

std::optional<ShownChatNotification> parseShownNotification(const std::optional<QString>& stored) {
  if (!stored || stored->isEmpty()) return std::nullopt;
  foundation::Json decoded;
  try {
    decoded = foundation::parseJson(stored->toUtf8());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!decoded.is_array() || (decoded.size() != 3 && decoded.size() != 5)) return std::nullopt;
  const auto messageId = foundation::jsonInteger(decoded[0]);
  const auto notificationId = foundation::jsonInteger(decoded[1]);
  const auto count = smallInteger(decoded[2], 1);
  if (!messageId || !notificationId || !count || *notificationId < std::numeric_limits<int>::min() ||
      *notificationId > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  ShownChatNotification shown{
      .messageId = *messageId, .notificationId = static_cast<int>(*notificationId), .count = *count};
  if (decoded.size() == 5) {
    auto named = namedIds(decoded[3], *messageId, *count);
    const auto unnamedAt = smallInteger(decoded[4], 0);
    if (!named || !unnamedAt || *unnamedAt > named->size()) return std::nullopt;
    shown.named = std::move(*named);
    const int size = static_cast<int>(shown.named.size());
    // The unnamed ones are older than the newest, which is always named.
    if (shown.unnamed() > 0 && size > 0 && *unnamedAt >= size) return std::nullopt;
    shown.unnamedAt = shown.unnamed() == 0 ? size : *unnamedAt;
  }
  return shown;
}

QString encodeShownNotification(const ShownChatNotification& shown) {
  foundation::Json named = foundation::Json::array();
  for (qint64 id : shown.named) named.push_back(id);
  return QString::fromUtf8(foundation::dumpJson(foundation::Json::array(
      {shown.messageId, shown.notificationId, shown.count, std::move(named), shown.unnamedAt})));
}

ShownChatNotification withAnnounced(const std::optional<ShownChatNotification>& shown, qint64 messageId,
                                    int notificationId) {
  ShownChatNotification next = shown.value_or(ShownChatNotification{.count = 0});
  next.messageId = messageId;
  next.notificationId = notificationId;
  next.count = next.count == std::numeric_limits<int>::max() ? next.count : next.count + 1;
  next.named.append(messageId);
  if (next.unnamed() <= 0) {
    next.count = static_cast<int>(next.named.size());
    next.unnamedAt = next.count;
  }
  if (next.named.size() > kMostNamed) {
    // With all of them named, the oldest end keeps its share; once some are unnamed, the oldest end is
    // fixed (what comes after it is not known any more) and the newest end moves on.
    const int at = next.unnamed() == 0 ? ShownChatNotification::namedAtEachEnd : next.unnamedAt;
    next.named.removeAt(at);
    next.unnamedAt = at;
  }
  return next;
}

ShownChatNotification afterReadUpTo(const ShownChatNotification& shown, qint64 upTo) {
  ShownChatNotification next = shown;
  const int read =
      static_cast<int>(std::upper_bound(shown.named.begin(), shown.named.end(), upTo) - shown.named.begin());
  next.named.remove(0, read);
  if (shown.unnamed() == 0 || read > shown.unnamedAt) {
    // Every unnamed one is older than a message read.
    next.count = static_cast<int>(next.named.size());
    next.unnamedAt = next.count;
  } else if (read < shown.unnamedAt) {
    next.count -= read;
    next.unnamedAt -= read;
  } else {
    // The read ends among the unnamed ones: how many of them it took is not known, and those still counted
    // may be too many, never too few.
    next.count -= read;
    next.unnamedAt = 0;
  }
  next.count = std::max(next.count, 1);
  return next;
}

}  // namespace halvoren

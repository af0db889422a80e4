#include "app/features/chat/presentation/message_display_item.h"

#include "app/features/chat/domain/system_message_texts.h"

#include <algorithm>
#include <vector>

namespace halvoren {

namespace {

constexpr double kRunGap = 2;
constexpr double kSenderChangeGap = 8;

bool sameSender(const ChatMessage& a, const ChatMessage& b) {
  return a.isMine == b.isMine && a.senderId == b.senderId;
}

QDate localDay(const ChatMessage& message) { return message.sentAt.toLocal().date(); }

}  // namespace

bool isHiddenInChannel(const ChatMessage& message) {
  const auto* system = std::get_if<SystemContent>(&message.content);
  return system && isRosterSystemMessageKey(system->text);
}

bool MessageDisplayItem::operator==(const MessageDisplayItem& other) const {
  const bool sameMessage =
      message == other.message || (message && other.message && *message == *other.message);
  return kind == other.kind && key == other.key && sameMessage && showTail == other.showTail &&
         topGap == other.topGap && showSenderName == other.showSenderName && showAvatar == other.showAvatar &&
         dayLabel == other.dayLabel;
}

QString messageRowKey(const ChatMessage& message) { return QStringLiteral("msg-") + message.localId; }

QList<MessageDisplayItem> buildMessageDisplayItems(const QList<ChatMessage>& newestFirst,
                                                   const MessageDisplayOptions& options,
                                                   const std::function<QString(QDate)>& dayLabel) {
  QList<const ChatMessage*> chronological;
  chronological.reserve(newestFirst.size());
  for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
    if (!(options.isChannel && isHiddenInChannel(*it))) chronological.append(&*it);

  // Each message's local date once: the conversion to local time is the costly part of a long thread.
  std::vector<QDate> days;
  days.reserve(size_t(chronological.size()));
  for (const ChatMessage* message : chronological) days.push_back(localDay(*message));

  QList<MessageDisplayItem> items;
  items.reserve(chronological.size() + 8);
  for (qsizetype i = 0; i < chronological.size(); ++i) {
    const ChatMessage& message = *chronological[i];
    const ChatMessage* previous = i > 0 ? chronological[i - 1] : nullptr;
    const ChatMessage* next = i + 1 < chronological.size() ? chronological[i + 1] : nullptr;
    const QDate day = days[size_t(i)];
    const bool sameDayAsPrevious = previous && days[size_t(i - 1)] == day;
    const bool sameDayAsNext = next && days[size_t(i + 1)] == day;

    if (!sameDayAsPrevious) {
      MessageDisplayItem separator;
      separator.kind = MessageDisplayItem::Kind::day;
      separator.dayLabel = dayLabel(day);
      separator.key = QStringLiteral("day-") + separator.dayLabel;
      items.append(std::move(separator));
    }

    MessageDisplayItem item;
    item.key = messageRowKey(message);
    item.message = &message;
    // Whether the next message is a service message does not matter for the tail.
    item.showTail = !(next && sameDayAsNext && sameSender(*next, message));
    item.topGap = !sameDayAsPrevious ? 0 : sameSender(*previous, message) ? kRunGap : kSenderChangeGap;
    const bool attributed =
        !isServiceMessage(message) && (options.isChannel || (options.isGroup && !message.isMine));
    item.showSenderName =
        attributed && !(sameDayAsPrevious && !isServiceMessage(*previous) && sameSender(*previous, message));
    item.showAvatar =
        attributed && !(sameDayAsNext && !isServiceMessage(*next) && sameSender(*next, message));

    if (options.unreadBoundaryKey && *options.unreadBoundaryKey == message.localId) {
      MessageDisplayItem divider;
      divider.kind = MessageDisplayItem::Kind::unreadDivider;
      divider.key = kUnreadDividerKey;
      items.append(std::move(divider));
    }
    items.append(std::move(item));
  }
  std::reverse(items.begin(), items.end());
  return items;
}

std::optional<QString> unreadBoundaryKey(const QList<ChatMessage>& newestFirst, int unreadCount) {
  if (newestFirst.isEmpty() || unreadCount <= 0) return std::nullopt;
  const std::optional<qsizetype> first = firstUnreadIndex(newestFirst, unreadCount);
  return newestFirst[first.value_or(newestFirst.size() - 1)].localId;
}

}  // namespace halvoren

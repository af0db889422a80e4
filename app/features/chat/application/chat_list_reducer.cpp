#include "app/features/chat/application/chat_list_reducer.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren {

namespace {

// The row of a listed chat after a new message in it.
void applyActivityTo(ChatListItem& row, const ChatActivityEvent& event, std::optional<qint64> currentUserId,
                     const foundation::DateTime& now) {
  const bool mine = event.senderId && event.senderId == currentUserId;
  if (!event.preview.isEmpty() || event.messageType) {
    row.lastMessageText = event.preview;
    row.lastMessageType = event.messageType;
  }
  row.lastMessageSenderName = row.isGroup && !mine ? event.senderName : std::nullopt;
  row.unreadCount = event.unreadCount;
  row.lastMessageAt = now;
  row.lastMessageIsMine = mine;
}

bool isClear(const ChatActivityEvent& event) { return event.kind == u"CLEAR"; }

ChatListPatch applyActivity(const QList<ChatListItem>& rows, const ChatActivityEvent& event,
                            std::optional<qint64> currentUserId, const foundation::DateTime& now) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const ChatListItem& row) { return row.id == event.chatId; });
  if (isClear(event)) {
    // Read on another device: only the badge changes.
    if (found == rows.end() || found->unreadCount == 0) return NoChatListChange{};
    QList<ChatListItem> cleared = rows;
    for (ChatListItem& row : cleared) {
      if (row.id == event.chatId) row.unreadCount = 0;
    }
    return ReplaceChatList{std::move(cleared)};
  }
  if (found == rows.end()) return RefreshChatList{};
  ChatListItem row = *found;
  applyActivityTo(row, event, currentUserId, now);
  return ReplaceChatList{bumpChatToFront(rows, row)};
}

ChatListPatch applyRemoved(const QList<ChatListItem>& rows, const ChatRemovedEvent& event) {
  QList<ChatListItem> kept;
  kept.reserve(rows.size());
  for (const ChatListItem& row : rows) {
    if (row.id != event.chatId) kept.append(row);
  }
  if (kept.size() == rows.size()) return NoChatListChange{};
  return ReplaceChatList{std::move(kept)};
}

// The peer's new name: first and last name, else the user name; absent when the event names neither a first
// nor a last name, so that a user name alone never renames a row.
std::optional<QString> peerDisplayName(const UserProfileChangedEvent& event) {
  if (!event.firstName && !event.lastName) return std::nullopt;
  QStringList parts;
  for (const auto& part : {event.firstName, event.lastName}) {
    const QString trimmed = part.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) parts.append(trimmed);
  }
  const QString joined = parts.join(u' ').trimmed();
  if (!joined.isEmpty()) return joined;
  const QString username = event.username.value_or(QString()).trimmed();
  if (!username.isEmpty()) return username;
  return std::nullopt;
}

// `row` with the peer's new picture and name, none when neither differs.
std::optional<ChatListItem> withProfile(const ChatListItem& row, const UserProfileChangedEvent& event,
                                        const std::optional<QString>& name) {
  if (row.peerUserId != event.userId) return std::nullopt;
  const bool avatarChanged = row.avatarUrl != event.avatarUrl;
  const bool nameChanged = name && *name != row.title;
  if (!avatarChanged && !nameChanged) return std::nullopt;
  ChatListItem changed = row;
  changed.avatarUrl = event.avatarUrl;
  if (nameChanged) changed.title = *name;
  return changed;
}

ChatListPatch applyProfileChanged(const QList<ChatListItem>& rows, const UserProfileChangedEvent& event) {
  const std::optional<QString> name = peerDisplayName(event);
  QList<ChatListItem> patched = rows;
  bool changed = false;
  for (ChatListItem& row : patched) {
    if (auto next = withProfile(row, event, name)) {
      row = std::move(*next);
      changed = true;
    }
  }
  if (!changed) return NoChatListChange{};
  return ReplaceChatList{std::move(patched)};
}

// The rows while a run of events is applied: the list as it was, the run's own copy of each chat an event
// changed, and the order in which chats moved to the front. Events never add a chat, so the chats are those
// of the list less the removed ones.
class RowsInBurst {
 public:
  RowsInBurst(const QList<ChatListItem>& rows, qsizetype events) : rows_(rows) {
    index_.reserve(rows.size());
    touched_.reserve(std::min(rows.size(), events));
    for (qsizetype i = 0; i < rows.size(); ++i) {
      if (index_.contains(rows[i].id)) duplicates_ = true;
      index_.insert(rows[i].id, i);
    }
  }

  // A chat listed twice changes in more than one place; such a list goes event by event.
  bool hasDuplicates() const { return duplicates_; }
  bool changed() const { return changed_; }

  // The chat's row now; null when it is not listed (or was removed by an earlier event).
  const ChatListItem* find(qint64 chatId) const {
    if (const auto t = touched_.constFind(chatId); t != touched_.cend())
      return t->removed ? nullptr : &t->row;
    const auto i = index_.constFind(chatId);
    return i == index_.cend() ? nullptr : &rows_[*i];
  }

  // The row of a chat that find() gives, to change in place.
  ChatListItem& edit(qint64 chatId) {
    changed_ = true;
    auto t = touched_.find(chatId);
    if (t == touched_.end()) t = touched_.insert(chatId, Touched{rows_[index_.value(chatId)]});
    return t->row;
  }

  void moveToFront(qint64 chatId) { touched_.find(chatId)->frontOrder = ++fronts_; }

  void remove(qint64 chatId) {
    Touched& t = touched_[chatId];
    t.removed = true;
    t.row = ChatListItem();
    changed_ = true;
  }

  // Every listed chat in the order of the list as it was.
  template <class F>
  void forEachChat(F f) const {
    for (const ChatListItem& row : rows_) f(row.id);
  }

  // The rows after the run; the run's own rows move into it.
  QList<ChatListItem> take() {
    QList<std::pair<qint64, ChatListItem*>> fronts;
    for (auto it = touched_.begin(); it != touched_.end(); ++it) {
      if (!it->removed && it->frontOrder > 0) fronts.append({it->frontOrder, &it->row});
    }
    // The chat moved last is first.
    std::sort(fronts.begin(), fronts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<ChatListItem> next;
    next.reserve(rows_.size());
    for (const auto& front : fronts) next.append(std::move(*front.second));
    for (const ChatListItem& row : rows_) {
      const auto t = touched_.find(row.id);
      if (t == touched_.end()) {
        next.append(row);
      } else if (!t->removed && t->frontOrder == 0) {
        next.append(std::move(t->row));
      }
    }
    return next;
  }

 private:
  struct Touched {
    ChatListItem row;
    bool removed = false;
    qint64 frontOrder = 0;  // 0: in its place; otherwise the later, the nearer the top
  };

  const QList<ChatListItem>& rows_;
  QHash<qint64, qsizetype> index_;
  QHash<qint64, Touched> touched_;
  qint64 fronts_ = 0;
  bool duplicates_ = false;
  bool changed_ = false;
};

// Whether the event asked for the list again.
bool applyInBurst(RowsInBurst& rows, const TimedUserRealtimeEvent& timed,
                  std::optional<qint64> currentUserId) {
  const UserRealtimeEvent& event = timed.event;
  if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
    const ChatListItem* found = rows.find(activity->chatId);
    if (isClear(*activity)) {
      if (found && found->unreadCount != 0) rows.edit(activity->chatId).unreadCount = 0;
      return false;
    }
    if (!found) return true;
    applyActivityTo(rows.edit(activity->chatId), *activity, currentUserId, timed.receivedAt);
    rows.moveToFront(activity->chatId);
    return false;
  }
  if (const auto* removed = std::get_if<ChatRemovedEvent>(&event)) {
    if (rows.find(removed->chatId)) rows.remove(removed->chatId);
    return false;
  }
  if (const auto* profile = std::get_if<UserProfileChangedEvent>(&event)) {
    const std::optional<QString> name = peerDisplayName(*profile);
    rows.forEachChat([&](qint64 chatId) {
      const ChatListItem* row = rows.find(chatId);
      if (!row) return;
      if (auto next = withProfile(*row, *profile, name)) rows.edit(chatId) = std::move(*next);
    });
    return false;
  }
  if (std::holds_alternative<ChatCreatedEvent>(event)) return true;
  if (const auto* self = std::get_if<ChatParticipantSelfEvent>(&event)) return self->action == u"added";
  return false;
}

}  // namespace

ChatListPatch reduceUserChannelEvent(const QList<ChatListItem>& rows, const UserRealtimeEvent& event,
                                     std::optional<qint64> currentUserId, const foundation::DateTime& now) {
  if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
    return applyActivity(rows, *activity, currentUserId, now);
  }
  if (std::holds_alternative<ChatCreatedEvent>(event)) return RefreshChatList{};
  if (const auto* removed = std::get_if<ChatRemovedEvent>(&event)) return applyRemoved(rows, *removed);
  if (const auto* self = std::get_if<ChatParticipantSelfEvent>(&event)) {
    if (self->action == u"added") return RefreshChatList{};
    return NoChatListChange{};
  }
  if (const auto* profile = std::get_if<UserProfileChangedEvent>(&event)) {
    return applyProfileChanged(rows, *profile);
  }
  // Pins, group surveys and sign-in codes do not show in the list.
  return NoChatListChange{};
}

ChatListBurstPatch reduceUserChannelEvents(const QList<ChatListItem>& rows,
                                           const QList<TimedUserRealtimeEvent>& events,
                                           std::optional<qint64> currentUserId) {
  ChatListBurstPatch merged;
  // A single event is cheaper on its own than through the index of every row.
  if (events.size() > 1) {
    RowsInBurst burst(rows, events.size());
    if (!burst.hasDuplicates()) {
      for (const TimedUserRealtimeEvent& timed : events)
        merged.refresh |= applyInBurst(burst, timed, currentUserId);
      if (burst.changed()) merged.rows = burst.take();
      return merged;
    }
  }
  QList<ChatListItem> current = rows;
  for (const TimedUserRealtimeEvent& timed : events) {
    const ChatListPatch patch = reduceUserChannelEvent(current, timed.event, currentUserId, timed.receivedAt);
    if (const auto* replace = std::get_if<ReplaceChatList>(&patch)) {
      current = replace->rows;
      merged.rows = current;
    } else if (std::holds_alternative<RefreshChatList>(patch)) {
      merged.refresh = true;
    }
  }
  return merged;
}

QList<ChatListItem> bumpChatToFront(const QList<ChatListItem>& rows, const ChatListItem& row) {
  QList<ChatListItem> bumped;
  bumped.reserve(rows.size() + 1);
  bumped.append(row);
  for (const ChatListItem& other : rows) {
    if (other.id != row.id) bumped.append(other);
  }
  return bumped;
}

}  // namespace halvoren

#include "app/features/chat/application/chat_list_reducer.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <vector>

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
  row.lastMessageSenderName = row.isGroup() && !mine ? event.senderName : std::nullopt;
  row.unreadCount = event.unreadCount;
  row.lastMessageAt = now;
  row.lastMessageIsMine = mine;
}

bool isClear(const ChatActivityEvent& event) { return event.kind == QStringView(u"CLEAR", 5); }

ChatListPatch applyActivity(const ChatRows& rows, const ChatActivityEvent& event,
                            std::optional<qint64> currentUserId, const foundation::DateTime& now) {
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const ChatListItem& row) { return row.id == event.chatId; });
  if (isClear(event)) {
    // Read on another device: only the badge changes.
    if (found == rows.end() || found->unreadCount == 0) return NoChatListChange{};
    ChatRows cleared = rows;
    for (qsizetype i = 0; i < cleared.size(); ++i) {
      if (cleared[i].id == event.chatId && cleared[i].unreadCount != 0) cleared.edit(i).unreadCount = 0;
    }
    return ReplaceChatList{std::move(cleared)};
  }
  if (found == rows.end()) return RefreshChatList{};
  ChatListItem row = *found;
  applyActivityTo(row, event, currentUserId, now);
  return ReplaceChatList{bumpChatToFront(rows, row)};
}

ChatListPatch applyRemoved(const ChatRows& rows, const ChatRemovedEvent& event) {
  ChatRows kept;
  kept.reserve(rows.size());
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->id != event.chatId) kept.append(it.row());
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
  if (row.peerUserId() != event.userId) return std::nullopt;
  const bool avatarChanged = row.avatarUrl() != event.avatarUrl;
  const bool nameChanged = name && *name != row.title();
  if (!avatarChanged && !nameChanged) return std::nullopt;
  ChatListItem changed = row;
  ChatListItem::About& about = changed.editAbout();
  about.avatarUrl = event.avatarUrl;
  if (nameChanged) about.title = *name;
  return changed;
}

ChatListPatch applyProfileChanged(const ChatRows& rows, const UserProfileChangedEvent& event) {
  const std::optional<QString> name = peerDisplayName(event);
  ChatRows patched = rows;
  bool changed = false;
  for (qsizetype i = 0; i < patched.size(); ++i) {
    if (auto next = withProfile(patched[i], event, name)) {
      patched.replace(i, *next);
      changed = true;
    }
  }
  if (!changed) return NoChatListChange{};
  return ReplaceChatList{std::move(patched)};
}

// Chat ids to small numbers, for the chats a run of events names: open addressing in one flat table, a probe
// or two per lookup and no allocation per chat.
class ChatIdSlots {
 public:
  explicit ChatIdSlots(qsizetype expected) { resize(capacityFor(size_t(expected))); }

  // The chat's number; -1 when it has none.
  int find(qint64 id) const {
    for (size_t at = home(id);; at = (at + 1) & mask_) {
      const Entry& entry = entries_[at];
      if (entry.slot < 0 || entry.id == id) return entry.slot;
    }
  }

  // The chat's number, `next` when it had none.
  int findOrAdd(qint64 id, int next) {
    if ((count_ + 1) * 2 > entries_.size()) grow();
    for (size_t at = home(id);; at = (at + 1) & mask_) {
      Entry& entry = entries_[at];
      if (entry.slot < 0) {
        entry = Entry{id, next};
        ++count_;
        return next;
      }
      if (entry.id == id) return entry.slot;
    }
  }

 private:
  struct Entry {
    qint64 id = 0;
    int slot = -1;
  };

  static size_t capacityFor(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    return capacity;
  }
  size_t home(qint64 id) const { return size_t((quint64(id) * 0x9E3779B97F4A7C15ULL) >> 32) & mask_; }
  void resize(size_t capacity) {
    entries_.assign(capacity, Entry{});
    mask_ = capacity - 1;
  }
  void grow() {
    std::vector<Entry> old = std::move(entries_);
    resize(old.size() * 2);
    for (const Entry& entry : old) {
      if (entry.slot < 0) continue;
      size_t at = home(entry.id);
      while (entries_[at].slot >= 0) at = (at + 1) & mask_;
      entries_[at] = entry;
    }
  }

  std::vector<Entry> entries_;
  size_t mask_ = 0;
  size_t count_ = 0;
};

// A run of events applied in one pass. Events never add a chat and a removed chat stays removed, so where
// every row ends up is known from the events alone: each chat an activity moved goes to the front (the one
// moved last first), removed chats go, the others keep their order. The rows are copied once, straight to
// their places (as shared rows: a pointer each), and the events are then applied in order, each chat's row
// made anew at its first change and changed in place after that. The rows a burst makes are allocated
// together, in one block that lives while any of them is listed. Costs a pointer per row, one new row per
// changed chat and a few lookups per event, never a lookup table of every row.
class BurstOfEvents {
 public:
  BurstOfEvents(const ChatRows& rows, const QList<TimedUserRealtimeEvent>& events,
                std::optional<qint64> currentUserId)
      : rows_(rows), events_(events), me_(currentUserId), index_(std::min(events.size(), rows.size())) {}

  // False when a chat an event names is listed twice: such a list goes event by event.
  bool run(ChatListBurstPatch& merged) {
    nameChats();
    if (!findRows()) return false;
    merged.refresh = planOrder();
    if (!reordered_ && !mayChange_) return true;
    makeMovedRows();
    placeRows();
    // Reads of rows without a badge and profiles no row shows change nothing by themselves.
    const bool contentChanged = applyContent();
    listMadeRows();
    if (contentChanged || reordered_) merged.rows = std::move(next_);
    return true;
  }

 private:
  struct Chat {
    qsizetype source = -1;    // the row in the list as it was; -1 when not listed
    qsizetype at = -1;        // the row in the new list; -1 when gone or not listed
    qsizetype lastMove = -1;  // the event that moved it to the front last
    bool removed = false;
  };

  static std::optional<qint64> namedChat(const UserRealtimeEvent& event) {
    if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) return activity->chatId;
    if (const auto* removed = std::get_if<ChatRemovedEvent>(&event)) return removed->chatId;
    return std::nullopt;
  }

  // The chats the events name, each once; eventChat_[k]: the chat of event k, -1 for none.
  void nameChats() {
    eventChat_.assign(size_t(events_.size()), -1);
    for (qsizetype k = 0; k < events_.size(); ++k) {
      const auto id = namedChat(events_[k].event);
      if (!id) continue;
      const int c = index_.findOrAdd(*id, int(chats_.size()));
      if (c == int(chats_.size())) chats_.emplace_back();
      eventChat_[size_t(k)] = c;
    }
  }

  bool findRows() {
    rowChat_.assign(size_t(rows_.size()), -1);
    if (chats_.empty()) return true;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
      const int c = index_.find(rows_[i].id);
      if (c < 0) continue;
      Chat& chat = chats_[size_t(c)];
      if (chat.source >= 0) return false;
      chat.source = i;
      rowChat_[size_t(i)] = c;
    }
    return true;
  }

  // Which chats move and which go, and whether an event asked for the list again.
  bool planOrder() {
    bool refresh = false;
    for (qsizetype k = 0; k < events_.size(); ++k) {
      const UserRealtimeEvent& event = events_[k].event;
      const int c = eventChat_[size_t(k)];
      Chat* chat = c >= 0 ? &chats_[size_t(c)] : nullptr;
      const bool listed = chat && chat->source >= 0 && !chat->removed;
      if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
        if (isClear(*activity)) {
          // Whether it clears a badge shows when the rows are patched.
          if (listed) mayChange_ = true;
        } else if (!listed) {
          refresh = true;
        } else {
          chat->lastMove = k;
          reordered_ = true;
        }
      } else if (std::holds_alternative<ChatRemovedEvent>(event)) {
        if (listed) {
          chat->removed = true;
          reordered_ = true;
        }
      } else if (std::holds_alternative<UserProfileChangedEvent>(event)) {
        mayChange_ = true;
        hasProfile_ = true;
      } else if (std::holds_alternative<ChatCreatedEvent>(event)) {
        refresh = true;
      } else if (const auto* self = std::get_if<ChatParticipantSelfEvent>(&event)) {
        refresh |= self->action == u"added";
      }
    }
    return refresh;
  }

  // The rows of the chats that move: each is made anew (an activity always changes its row), copied here in
  // the list's order, which reads the old rows one after another rather than in the events' order.
  void makeMovedRows() {
    if (hasProfile_ || !reordered_) return;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
      const int c = rowChat_[size_t(i)];
      if (c < 0) continue;
      const Chat& chat = chats_[size_t(c)];
      if (chat.lastMove >= 0 && !chat.removed) newRow(c, i);
    }
  }

  // A new row for chat `c`, a copy of the old list's row `source`.
  ChatListItem& newRow(int c, qsizetype source) {
    if (madeOf_.empty()) {
      madeOf_.assign(chats_.size(), -1);
      made_.reserve(chats_.size());  // never grows past: what is made stays where it is
    }
    madeOf_[size_t(c)] = int(made_.size());
    return made_.emplace_back(rows_[source]);
  }

  void placeRows() {
    next_.reserve(rows_.size());
    // The chat moved last is first: the events from the last, each chat at its last move.
    for (qsizetype k = events_.size() - 1; k >= 0; --k) {
      const int c = eventChat_[size_t(k)];
      if (c < 0) continue;
      Chat& chat = chats_[size_t(c)];
      if (chat.lastMove != k || chat.removed) continue;
      chat.at = next_.size();
      // A moved chat always gets a row of its own (made when the events are applied); until then its place
      // is empty, unless a profile change must look at every row in place.
      next_.append(hasProfile_ ? rows_.row(chat.source) : ChatRows::Row());
    }
    for (qsizetype i = 0; i < rows_.size(); ++i) {
      const int c = rowChat_[size_t(i)];
      if (c >= 0) {
        Chat& chat = chats_[size_t(c)];
        if (chat.removed || chat.lastMove >= 0) continue;
        chat.at = next_.size();
      }
      next_.append(rows_.row(i));
    }
  }

  // The events in order on the rows in their new places (a chat still listed was listed all along); true
  // when a read or a profile changed a row.
  bool applyContent() {
    bool contentChanged = false;
    for (qsizetype k = 0; k < events_.size(); ++k) {
      const UserRealtimeEvent& event = events_[k].event;
      const int c = eventChat_[size_t(k)];
      if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
        const qsizetype at = chats_[size_t(c)].at;
        if (at < 0) continue;
        if (!isClear(*activity)) {
          applyActivityTo(changedRow(c), *activity, me_, events_[k].receivedAt);
        } else if (currentRow(c).unreadCount != 0) {
          changedRow(c).unreadCount = 0;
          contentChanged = true;
        }
      } else if (const auto* profile = std::get_if<UserProfileChangedEvent>(&event)) {
        const std::optional<QString> name = peerDisplayName(*profile);
        for (qsizetype i = 0; i < next_.size(); ++i) {
          if (auto patched = withProfile(next_[i], *profile, name)) {
            next_.replace(i, *patched);
            contentChanged = true;
          }
        }
      }
    }
    return contentChanged;
  }

  // The chat's row as the events so far left it.
  const ChatListItem& currentRow(int c) const {
    const int slot = madeOf_.empty() ? -1 : madeOf_[size_t(c)];
    if (slot >= 0) return made_[size_t(slot)];
    // Unchanged so far; a burst with a profile change changes its rows in place.
    return hasProfile_ ? next_[chats_[size_t(c)].at] : rows_[chats_[size_t(c)].source];
  }

  // The chat's row to change: made at its first change. A burst with a profile change (which looks at every
  // row in place) makes each row on its own.
  ChatListItem& changedRow(int c) {
    const qsizetype at = chats_[size_t(c)].at;
    if (hasProfile_) return next_.edit(at);
    const int slot = madeOf_.empty() ? -1 : madeOf_[size_t(c)];
    if (slot < 0) return newRow(c, chats_[size_t(c)].source);
    return made_[size_t(slot)];
  }

  // The rows made, in their places in the new list, all sharing one block.
  void listMadeRows() {
    if (made_.empty()) return;
    auto block = std::make_shared<std::vector<ChatListItem>>(std::move(made_));
    for (size_t c = 0; c < chats_.size(); ++c) {
      const int slot = madeOf_[c];
      if (slot >= 0) next_.replace(chats_[c].at, ChatRows::Row(block, &(*block)[size_t(slot)]));
    }
  }

  const ChatRows& rows_;
  const QList<TimedUserRealtimeEvent>& events_;
  std::optional<qint64> me_;
  ChatIdSlots index_;
  std::vector<Chat> chats_;
  std::vector<int> eventChat_;
  std::vector<int> rowChat_;
  ChatRows next_;
  std::vector<ChatListItem> made_;  // the rows made, one per changed chat
  std::vector<int> madeOf_;         // per chat: its row in made_, -1 while unchanged
  bool hasProfile_ = false;
  bool reordered_ = false;  // a chat moved to the front or went
  bool mayChange_ = false;  // a read of a listed chat or a profile: changes only when a row shows it
};

}  // namespace

ChatListPatch reduceUserChannelEvent(const ChatRows& rows, const UserRealtimeEvent& event,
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

ChatListBurstPatch reduceUserChannelEvents(const ChatRows& rows, const QList<TimedUserRealtimeEvent>& events,
                                           std::optional<qint64> currentUserId) {
  ChatListBurstPatch merged;
  // A single event is cheaper on its own.
  if (events.size() > 1) {
    BurstOfEvents burst(rows, events, currentUserId);
    if (burst.run(merged)) return merged;
    merged = {};
  }
  ChatRows current = rows;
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

ChatRows bumpChatToFront(const ChatRows& rows, const ChatListItem& row) {
  ChatRows bumped;
  bumped.reserve(rows.size() + 1);
  bumped.append(row);
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->id != row.id) bumped.append(it.row());
  }
  return bumped;
}

}  // namespace halvoren

#include "app/features/chat/application/chat_list_reducer.h"

#include "app/features/chat/domain/local_shared.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace halvoren {

namespace {

// Whether a new message brings the row's last-message line (else the row keeps the line it shows).
bool bringsLine(const ChatActivityEvent& event) { return !event.preview.isEmpty() || event.messageType; }

bool sentByMe(const ChatActivityEvent& event, std::optional<qint64> currentUserId) {
  return event.senderId && event.senderId == currentUserId;
}

// The sender a row names for its latest message: another member in a group or a channel (`group`).
std::optional<QString> senderShown(const ChatActivityEvent& event, bool mine, bool group) {
  return group && !mine ? event.senderName : std::nullopt;
}

// The row of a listed chat after a new message in it; `group`: the chat is a group or a channel.
void applyActivityTo(ChatListItem& row, const ChatActivityEvent& event, std::optional<qint64> currentUserId,
                     const foundation::DateTime& now, bool group) {
  if (bringsLine(event)) {
    row.lastMessageText = event.preview;
    row.lastMessageType = event.messageType;
  }
  const bool mine = sentByMe(event, currentUserId);
  row.lastMessageSenderName = senderShown(event, mine, group);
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
  applyActivityTo(row, event, currentUserId, now, row.isGroup());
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
// moved last first), removed chats go, the others keep their order. What the events leave of a chat's
// row is known from them too: its latest message, the latest one that brought a line, and whether a read
// came after it. So the events only note that per chat; each changed row is then made once, from its row
// before and those events, walking the old rows in order, and every row is placed straight where it goes
// (an unchanged one as a shared row: a pointer). A burst with a profile change (which renames rows in
// place among the other events) places the rows first and applies the events to them in order instead.
// The rows a burst makes are allocated together, in one block that lives while any of them is listed.
// Costs a pointer per row, one new row per changed chat and a few lookups per event, never a lookup table
// of every row.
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
    made_.emplace(std::min(chats_.size(), size_t(rows_.size())));
    // Reads of rows without a badge and profiles no row shows change nothing by themselves.
    bool contentChanged = placeRows(!hasProfile_);
    if (hasProfile_) contentChanged = applyContent();
    if (contentChanged || reordered_) merged.rows = std::move(next_);
    return true;
  }

 private:
  // Indices as ints: what a burst looks up per event stays small.
  struct Chat {
    int source = -1;         // the row in the list as it was; -1 when not listed
    int at = -1;             // the row in the new list; -1 when gone or not listed
    int lastMove = -1;       // the event that moved it to the front last: its latest message
    int lastLine = -1;       // its latest message that brought a line; -1 for none
    bool readAfter = false;  // a read elsewhere came after its latest message (or with none)
    bool removed = false;
  };

  // What an event is to the list, read once.
  enum class Kind : quint8 { message, read, removed, profile, refresh, other };
  struct Step {
    int chat = -1;  // the chat the event names (0 until it is known); -1 for none
    Kind kind = Kind::other;
    bool line = false;  // a message that brings a line
  };

  static Step stepOf(const UserRealtimeEvent& event) {
    if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) {
      if (isClear(*activity)) return {0, Kind::read};
      return {0, Kind::message, bringsLine(*activity)};
    }
    if (std::holds_alternative<ChatRemovedEvent>(event)) return {0, Kind::removed};
    if (std::holds_alternative<UserProfileChangedEvent>(event)) return {-1, Kind::profile};
    if (std::holds_alternative<ChatCreatedEvent>(event)) return {-1, Kind::refresh};
    if (const auto* self = std::get_if<ChatParticipantSelfEvent>(&event)) {
      return {-1, self->action == u"added" ? Kind::refresh : Kind::other};
    }
    return {-1, Kind::other};
  }

  static qint64 namedChat(const UserRealtimeEvent& event) {
    if (const auto* activity = std::get_if<ChatActivityEvent>(&event)) return activity->chatId;
    return std::get<ChatRemovedEvent>(event).chatId;
  }

  // The chats the events name, each once, and what each event is.
  void nameChats() {
    steps_.resize(size_t(events_.size()));
    chats_.reserve(size_t(std::min(events_.size(), rows_.size())));
    for (qsizetype k = 0; k < events_.size(); ++k) {
      const UserRealtimeEvent& event = events_[k].event;
      Step step = stepOf(event);
      if (step.chat >= 0) {
        step.chat = index_.findOrAdd(namedChat(event), int(chats_.size()));
        if (step.chat == int(chats_.size())) chats_.emplace_back();
      }
      steps_[size_t(k)] = step;
    }
  }

  bool findRows() {
    rowChat_.assign(size_t(rows_.size()), -1);
    if (chats_.empty()) return true;
    const qsizetype n = rows_.size();
    for (qsizetype i = 0; i < n; ++i) {
      if (i + 8 < n) __builtin_prefetch(rows_.row(i + 8).get());
      const int c = index_.find(rows_[i].id);
      if (c < 0) continue;
      Chat& chat = chats_[size_t(c)];
      if (chat.source >= 0) return false;
      chat.source = int(i);
      rowChat_[size_t(i)] = c;
    }
    return true;
  }

  // Which chats move and which go, and whether an event asked for the list again.
  bool planOrder() {
    bool refresh = false;
    for (qsizetype k = 0; k < events_.size(); ++k) {
      const Step& step = steps_[size_t(k)];
      Chat* chat = step.chat >= 0 ? &chats_[size_t(step.chat)] : nullptr;
      const bool listed = chat && chat->source >= 0 && !chat->removed;
      switch (step.kind) {
        case Kind::read:
          // Whether it clears a badge shows when the rows are patched.
          if (listed) {
            chat->readAfter = true;
            mayChange_ = true;
          }
          break;
        case Kind::message:
          if (!listed) {
            refresh = true;
          } else {
            chat->lastMove = int(k);
            if (step.line) chat->lastLine = int(k);
            chat->readAfter = false;
            reordered_ = true;
          }
          break;
        case Kind::removed:
          if (listed) {
            chat->removed = true;
            reordered_ = true;
          }
          break;
        case Kind::profile:
          mayChange_ = true;
          hasProfile_ = true;
          break;
        case Kind::refresh:
          refresh = true;
          break;
        case Kind::other:
          break;
      }
    }
    return refresh;
  }

  const ChatActivityEvent& activity(qsizetype k) const {
    return std::get<ChatActivityEvent>(events_[k].event);
  }

  // The row a moved chat's new row is made from, and the events it takes.
  void prefetchMove(const Chat& chat) const {
    __builtin_prefetch(rows_.row(chat.source).get());
    for (const int k : {chat.lastMove, chat.lastLine}) {
      if (k < 0) continue;
      const auto* at = reinterpret_cast<const char*>(&events_[k]);
      for (size_t line = 0; line < sizeof(TimedUserRealtimeEvent); line += 64) __builtin_prefetch(at + line);
    }
  }

  // A new row for the chat, made in one go from its row before its messages and what the events noted:
  // what its latest message sets, the line of the latest one that brought one (else the row's own), no
  // badge after a read, and the row's last message id (which stays until the next server page).
  ChatRows::Row rowAfterMessages(const ChatListItem& before, const Chat& chat) {
    const ChatActivityEvent& last = activity(chat.lastMove);
    const ChatActivityEvent* line = chat.lastLine >= 0 ? &activity(chat.lastLine) : nullptr;
    const bool mine = sentByMe(last, me_);
    return made_->make(before, chat.readAfter ? 0 : last.unreadCount, before.lastMessageId,
                       events_[chat.lastMove].receivedAt, mine,
                       line ? std::optional<QString>(line->preview) : before.lastMessageText,
                       line ? line->messageType : before.lastMessageType,
                       senderShown(last, mine, before.isGroup()));
  }

  // Every row in its place: the chats that moved, the one moved last first, then the others in their order.
  // With `make`, each row the events change is made as it is placed, from its row before them and what the
  // events noted, else every row is placed as it was. True when a read cleared a badge.
  bool placeRows(bool make) {
    next_.reserve(rows_.size());
    // The events from the last, each chat at its last move.
    std::vector<int> moved;
    moved.reserve(chats_.size());
    for (qsizetype k = events_.size() - 1; k >= 0; --k) {
      const int c = steps_[size_t(k)].chat;
      if (c < 0) continue;
      const Chat& chat = chats_[size_t(c)];
      if (chat.lastMove == k && !chat.removed) moved.push_back(c);
    }
    const size_t front = moved.size();
    for (size_t j = 0; j < front; ++j) {
      Chat& chat = chats_[size_t(moved[j])];
      chat.at = int(next_.size());
      if (!make) {
        next_.append(rows_.row(chat.source));
        continue;
      }
      // Moved rows are made in the events' order, not the rows': ask ahead for the rows soon made, the
      // events they are made from, and what they share once they are in.
      if (j + 8 < front) prefetchMove(chats_[size_t(moved[j + 8])]);
      if (j + 4 < front) __builtin_prefetch(&rows_[chats_[size_t(moved[j + 4])].source].about());
      next_.append(rowAfterMessages(rows_[chat.source], chat));
    }
    bool cleared = false;
    const qsizetype n = rows_.size();
    for (qsizetype i = 0; i < n; ++i) {
      const int c = rowChat_[size_t(i)];
      if (c < 0) {
        // A run of rows no event names goes over as it is, in one append.
        qsizetype end = i + 1;
        while (end < n && rowChat_[size_t(end)] < 0) ++end;
        next_.append(rows_, i, end);
        i = end - 1;
        continue;
      }
      Chat& chat = chats_[size_t(c)];
      if (chat.removed || chat.lastMove >= 0) continue;
      chat.at = int(next_.size());
      if (make && chat.readAfter && rows_[i].unreadCount != 0) {
        ChatRows::Row read = made_->make(rows_[i]);
        read.edit().unreadCount = 0;
        next_.append(std::move(read));
        cleared = true;
        continue;
      }
      next_.append(rows_.row(i));
    }
    return cleared;
  }

  // The events in order on the rows in their new places (a chat still listed was listed all along), in a
  // burst with a profile change; true when a read or a profile changed a row.
  bool applyContent() {
    bool contentChanged = false;
    for (qsizetype k = 0; k < events_.size(); ++k) {
      const Step& step = steps_[size_t(k)];
      if (step.kind == Kind::message || step.kind == Kind::read) {
        if (chats_[size_t(step.chat)].at < 0) continue;
        if (step.kind == Kind::message) {
          ChatListItem& row = changedRow(step.chat);
          applyActivityTo(row, activity(k), me_, events_[k].receivedAt, row.isGroup());
        } else if (currentRow(step.chat).unreadCount != 0) {
          changedRow(step.chat).unreadCount = 0;
          contentChanged = true;
        }
      } else if (step.kind == Kind::profile) {
        const auto& profile = std::get<UserProfileChangedEvent>(events_[k].event);
        const std::optional<QString> name = peerDisplayName(profile);
        for (qsizetype i = 0; i < next_.size(); ++i) {
          if (auto patched = withProfile(next_[i], profile, name)) {
            next_.replace(i, *patched);
            contentChanged = true;
          }
        }
      }
    }
    return contentChanged;
  }

  // The chat's row as the events so far left it.
  const ChatListItem& currentRow(int c) const { return next_[chats_[size_t(c)].at]; }

  // The chat's row to change: made at its first change, the new list's own after that.
  ChatListItem& changedRow(int c) {
    const qsizetype at = chats_[size_t(c)].at;
    if (!next_.row(at).unique()) next_.replace(at, made_->make(next_[at]));
    return next_.edit(at);
  }

  const ChatRows& rows_;
  const QList<TimedUserRealtimeEvent>& events_;
  std::optional<qint64> me_;
  ChatIdSlots index_;
  std::vector<Chat> chats_;
  std::vector<Step> steps_;   // per event
  std::vector<int> rowChat_;  // per old row: its chat, -1 when no event names it
  ChatRows next_;
  std::optional<LocalSharedBlock<ChatListItem>> made_;  // the rows made, one per changed chat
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

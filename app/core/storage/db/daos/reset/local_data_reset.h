// LocalDataReset: empties the signed-in user's local tables when the session ends — the key-value table
// first, then every cached table, one clear at a time in a fixed order. The session reset of the app core
// awaits run() after it has deleted the push token, cleared the token store, cancelled the uploads and
// reset the media prefetch; it empties the media file caches afterwards.
//
//   auto reset = container.read(localDataResetProvider);
//   co_await reset->run();      // throws only when the key-value clear fails; nothing else runs then
//
// Order: key-value table; small groups, ministries, ideas, chats, chat messages, chat meta, the chat folders
// store, outbox, contacts, workspace members, seen events, songs, song sets, tasks, task projects, task
// operations; the recent search store; the dismissed invite banners. A failure after the key-value clear is
// printed and the next clear runs, so one broken table does not keep the others' data. The chat media and
// link caches are not among them: start-up registers their clear as its own action of the same step of the
// session reset.
//
// Before the first clear it advances the database's write gate (WriteGate), so that no write of the ending
// session taken before it can put rows back behind the clears.
//
// The three store clears belong to their stores (the chat folders store also advances its write generation
// so that a folder write started before the reset writes nothing); they are injected. Without a chat folders
// store the reset empties the folders table itself: the next user must never see this user's folders.
//
// UI thread only. run() works on copies of what it was given, so it may outlive the object.
#pragma once

#include "foundation/async/task.h"

#include <functional>
#include <memory>

namespace halvoren {

class ChatFoldersDao;
class ChatMessagesDao;
class ChatMetaDao;
class ChatsDao;
class ContactsDao;
class IdeasDao;
class KvDao;
class MinistriesDao;
class OutboxDao;
class SeenEventsDao;
class SmallGroupsDao;
class SongSetsDao;
class SongsDao;
class TaskOpsDao;
class TaskProjectsDao;
class TasksDao;
class WorkspaceMembersDao;

// The data access objects whose clears the reset runs.
struct LocalDataResetDaos {
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<SmallGroupsDao> smallGroups;
  std::shared_ptr<MinistriesDao> ministries;
  std::shared_ptr<IdeasDao> ideas;
  std::shared_ptr<ChatsDao> chats;
  std::shared_ptr<ChatMessagesDao> chatMessages;
  std::shared_ptr<ChatMetaDao> chatMeta;
  std::shared_ptr<ChatFoldersDao> chatFolders;  // cleared here when no chat folders store is registered
  std::shared_ptr<OutboxDao> outbox;
  std::shared_ptr<ContactsDao> contacts;
  std::shared_ptr<WorkspaceMembersDao> workspaceMembers;
  std::shared_ptr<SeenEventsDao> seenEvents;
  std::shared_ptr<SongsDao> songs;
  std::shared_ptr<SongSetsDao> songSets;
  std::shared_ptr<TasksDao> tasks;
  std::shared_ptr<TaskProjectsDao> taskProjects;
  std::shared_ptr<TaskOpsDao> taskOps;
};

// The clears of stores that own more than a table: each completes when its store is empty.
struct LocalDataResetStores {
  using Clear = std::function<QCoro::Task<>()>;
  // Advances the store's write generation, then clears the folders table and its three keys in one
  // transaction.
  Clear chatFoldersStore;
  // Removes "search.recent.queries" and "search.recent.entities".
  Clear recentSearchStore;
  // Removes the keys that start with "invite.banner.dismissed.".
  Clear dismissedInviteBanners;
};

class LocalDataReset {
 public:
  LocalDataReset(LocalDataResetDaos daos, LocalDataResetStores stores);

  QCoro::Task<> run();

 private:
  static QCoro::Task<> attempt(QString step, QCoro::Task<> clear);
  static QCoro::Task<> attempt(QString step, QCoro::Task<qint64> clear);
  static QCoro::Task<> attempt(QString step, LocalDataResetStores::Clear clear);

  LocalDataResetDaos daos_;
  LocalDataResetStores stores_;
};

}  // namespace halvoren

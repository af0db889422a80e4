#include "app/features/chat/data/chat_folders_repository.h"

#include "app/core/errors/envelope_readers.h"
#include "app/features/chat/data/chat_folder_all_chats_repair.h"
#include "app/features/chat/data/chat_folder_op_queue.h"
#include "app/features/chat/data/chat_folders_rejected_exception.h"
#include "app/features/chat/domain/folders/chat_folder_limits.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/api/chat_folder_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

ChatFolderSet setFrom(const std::optional<api::ChatFolderSetResponse>& data) {
  if (!data) throw foundation::StateError(u"GET /me/chat-folders вернул ответ без набора"_s);
  ChatFolderSet set;
  set.updatedAt = data->updatedAt.toUtc();
  for (qsizetype i = 0; i < data->folders.size(); ++i) {
    const api::ChatFolderResponse& record = data->folders[i];
    ChatFolderDef f;
    f.id = record.id;
    f.kind = chatFolderKindFromWire(record.kind);
    f.title = record.title;
    f.iconKey = record.iconKey;
    f.position = int(i);
    const api::ChatFolderRules& r = record.rules;
    f.rules.includePersonal = r.includePersonal.value_or(false);
    f.rules.includeGroups = r.includeGroups.value_or(false);
    f.rules.includeChannels = r.includeChannels.value_or(false);
    f.rules.includeWorkspaceNotice = r.includeWorkspaceNotice.value_or(false);
    f.rules.includeSmallGroups = r.includeSmallGroups.value_or(false);
    f.rules.includeMinistries = r.includeMinistries.value_or(false);
    f.rules.includeTasks = r.includeTasks.value_or(false);
    f.rules.onlyUnread = r.onlyUnread.value_or(false);
    f.rules.hideMuted = r.hideMuted.value_or(false);
    f.rules.manualOnly = r.manualOnly.value_or(false);
    f.alwaysChatIds = record.alwaysChatIds;
    f.neverChatIds = record.neverChatIds;
    set.folders.append(std::move(f));
  }
  return set;
}

template <typename Envelope>
std::optional<api::ChatFolderSetResponse> setOf(const std::optional<Envelope>& envelope) {
  if (!envelope) return std::nullopt;
  return envelope->data;
}

api::ReplaceChatFoldersRequest requestFor(const QList<ChatFolderDef>& folders) {
  api::ReplaceChatFoldersRequest request;
  for (const ChatFolderDef& f : folders) {
    api::ChatFolderRules rules;
    rules.includePersonal = f.rules.includePersonal;
    rules.includeGroups = f.rules.includeGroups;
    rules.includeChannels = f.rules.includeChannels;
    rules.includeWorkspaceNotice = f.rules.includeWorkspaceNotice;
    rules.includeSmallGroups = f.rules.includeSmallGroups;
    rules.includeMinistries = f.rules.includeMinistries;
    rules.includeTasks = f.rules.includeTasks;
    rules.onlyUnread = f.rules.onlyUnread;
    rules.hideMuted = f.rules.hideMuted;
    rules.manualOnly = f.rules.manualOnly;
    request.folders.append(api::ChatFolderInput{f.id, toWire(f.kind), f.title, f.iconKey, rules,
                                                f.alwaysChatIds, f.neverChatIds});
  }
  return request;
}

struct Rejection {
  QString code;
  std::optional<QString> message;
};

// A refusal of the set itself: status 400 with a folder error code.
std::optional<Rejection> rejectionOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& e) {
    if (!e.response() || e.response()->statusCode != 400) return std::nullopt;
    const std::optional<QString> code = extractErrorCode(*e.response());
    if (!code || !code->startsWith(u"CHAT_FOLDER."_s)) return std::nullopt;
    return Rejection{*code, extractErrorMessage(*e.response())};
  } catch (...) {
    return std::nullopt;
  }
}

// Clears the running flag however the call ends, also when its frame is destroyed unfinished.
struct RunningFlag {
  std::shared_ptr<bool> flag;
  explicit RunningFlag(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
  ~RunningFlag() { *flag = false; }
  RunningFlag(const RunningFlag&) = delete;
  RunningFlag& operator=(const RunningFlag&) = delete;
};

}  // namespace

ChatFoldersRepository::ChatFoldersRepository(std::shared_ptr<api::ChatFolderApi> api,
                                             std::shared_ptr<ChatFoldersStore> store)
    : api_(std::move(api)), store_(std::move(store)) {}

QCoro::Task<> ChatFoldersRepository::sync() {
  if (*running_) co_return;
  RunningFlag running(running_);
  co_await runSync(api_, store_);
}

QCoro::Task<> ChatFoldersRepository::runSync(std::shared_ptr<api::ChatFolderApi> api,
                                             std::shared_ptr<ChatFoldersStore> store) {
  const ChatFoldersSession session = store->session();
  ChatFolderSet server = setFrom(setOf((co_await api->getMyChatFolders()).data));

  QList<ChatFolderOp> queue = co_await store->loadPending();
  if (queue.isEmpty()) {
    const std::optional<foundation::DateTime> mark = co_await store->loadSetMark();
    const QList<ChatFolderDef> local = co_await store->load();
    bool pulled = true;
    if (!mark || local.isEmpty() || server.updatedAt.isAfter(*mark)) {
      pulled = co_await store->savePulledSet(moveAllChatsFolderFirst(server.folders), session);
    }
    if (pulled) co_await store->saveSetMark(server.updatedAt, session);
    queue = co_await store->loadPending();
    if (queue.isEmpty()) co_return;
  }

  for (int pass = 0; pass < maxPushesPerSync && !queue.isEmpty(); ++pass) {
    const QList<ChatFolderOp> snapshot = queue;
    const QList<ChatFolderDef> pushed =
        repairAllChatsFolder(replayChatFolderOps(server.folders, snapshot), server.folders);
    if (const auto broken = violatedChatFolderSetLimit(pushed)) throw ChatFolderLimitException(*broken);
    if (!co_await store->save(pushed, session)) co_return;

    std::optional<ChatFolderSet> returned;
    std::exception_ptr failure;
    try {
      returned = setFrom(setOf((co_await api->replaceMyChatFolders(requestFor(pushed))).data));
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      const std::optional<Rejection> rejection = rejectionOf(failure);
      if (!rejection) std::rethrow_exception(failure);
      // The set the pass was built on is what the server still holds; the queued edits cannot go through.
      if (!co_await store->restoreServerSet(moveAllChatsFolderFirst(server.folders), server.updatedAt,
                                            session)) {
        co_return;
      }
      throw ChatFoldersRejectedException(rejection->code, rejection->message);
    }

    server = std::move(*returned);
    if (!co_await store->save(server.folders, session)) co_return;
    if (!co_await store->saveSetMark(server.updatedAt, session)) co_return;
    QSet<qint64> sent;
    for (const ChatFolderOp& op : snapshot) sent.insert(op.seq);
    const std::optional<QList<ChatFolderOp>> rest = co_await store->removeSent(sent, session);
    if (!rest) co_return;
    queue = *rest;
  }
}

QCoro::Task<QList<ChatFolderDef>> ChatFoldersRepository::saveFolder(ChatFolderDef folder) {
  return applyLocally(store_, ChatFolderOp::upsert(std::move(folder)));
}

QCoro::Task<QList<ChatFolderDef>> ChatFoldersRepository::deleteFolder(QString id) {
  return applyLocally(store_, ChatFolderOp::remove(std::move(id)));
}

QCoro::Task<QList<ChatFolderDef>> ChatFoldersRepository::reorderFolders(QList<QString> ids) {
  return applyLocally(store_, ChatFolderOp::reorder(std::move(ids)));
}

QCoro::Task<QList<ChatFolderDef>> ChatFoldersRepository::applyLocally(std::shared_ptr<ChatFoldersStore> store,
                                                                      ChatFolderOp op) {
  const ChatFoldersSession session = store->session();
  const QList<ChatFolderDef> loaded = co_await store->load();
  const QList<ChatFolderDef> next = renumberChatFolders(applyChatFolderOp(loaded, op));
  if (const auto broken = violatedChatFolderSetLimit(next)) throw ChatFolderLimitException(*broken);
  if (!co_await store->save(next, session)) co_return loaded;
  if (!co_await store->enqueue(std::move(op), session)) co_return loaded;
  co_return next;
}

}  // namespace halvoren

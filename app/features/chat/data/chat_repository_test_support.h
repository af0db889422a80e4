// A ChatRepository over the fake transport and a database in a temporary directory, with the wire JSON the
// chat REST replies carry, direct looks at the cache tables behind the repository's back, and the outbox rows
// (`outboxStore`) that its list rows read.
//
// Tests only. UI thread. The database answers from its own thread, so coroutines run on the real event
// loop; the fake clock only says what "now" is for the cache writes.
#pragma once

#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/core/storage/db/daos/chat/chat_meta_dao.h"
#include "app/core/storage/db/daos/chat/chats_dao.h"
#include "app/core/storage/db/daos/chat/outbox_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_providers.h"
#include "app/features/chat/data/outbox_file_store.h"
#include "app/features/chat/data/outbox_message_store.h"
#include "app/features/chat/domain/listable_chat.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"

#include <QtCore/QUrlQuery>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren::testing {

// A 200 reply of a cursor page: the items, the next cursor (none at the end) and whether more follow.
inline foundation::FakeReply cursorPageReply(std::vector<foundation::Json> items,
                                             std::optional<const char*> cursor, bool hasMore) {
  foundation::Json data = foundation::Json::array();
  for (auto& item : items) data.push_back(std::move(item));
  return foundation::FakeReply::json(
      200, {{"success", true},
            {"data", data},
            {"error", nullptr},
            {"meta", {{"requestId", "r"}}},
            {"pagination",
             {{"cursor", cursor ? foundation::Json(*cursor) : foundation::Json()}, {"hasMore", hasMore}}}});
}

class ChatRepositoryTestBase : public DbTestBase {
 protected:
  void SetUp() override {
    db = openDatabase();
    chatsDao = std::make_shared<ChatsDao>(db);
    messagesDao = std::make_shared<ChatMessagesDao>(db);
    metaDao = std::make_shared<ChatMetaDao>(db);
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    client = std::make_shared<foundation::HttpClient>(base, transport);
    ChatRepository::Links links;
    links.isListable = isListableChat;
    links.replaceServerUnread = [this](QHash<qint64, qint64> unread) { snapshot = std::move(unread); };
    links.evictMedia = [this](QList<qint64> ids) -> QCoro::Task<> {
      evicted.append(ids);
      co_return;
    };
    outboxStore = std::make_shared<OutboxMessageStore>(
        std::make_shared<OutboxDao>(db),
        std::make_shared<const OutboxFileStore>([d = directory()] { return d + QStringLiteral("/outbox"); }));
    links.outboxStore = [store = outboxStore] { return store; };
    repo = std::make_shared<ChatRepository>(client, chatsDao, messagesDao, metaDao, clock, std::move(links));
  }

  template <typename T>
  T await(QCoro::Task<T> task) {
    if constexpr (std::is_void_v<T>) {
      foundation::testing::runTask(std::move(task));
      settleDatabase(*db);
    } else {
      T value = foundation::testing::runTask(std::move(task));
      settleDatabase(*db);
      return value;
    }
  }

  // --- Wire JSON
  // ---------------------------------------------------------------------------------------------
  static foundation::Json envelope(foundation::Json data) {
    return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
  }
  static foundation::Json paged(foundation::Json data, foundation::Json pagination) {
    foundation::Json e = envelope(std::move(data));
    e["pagination"] = std::move(pagination);
    return e;
  }
  static foundation::FakeReply ok(foundation::Json body) { return foundation::FakeReply::json(200, body); }
  // A successful reply without a body: the operation sees no data.
  static foundation::FakeReply empty() { return foundation::FakeReply::bytes(200, QByteArray()); }
  static foundation::FakeReply refusal(int status, const char* code, const char* message = "refused") {
    return foundation::FakeReply::json(
        status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", message}}}});
  }

  // A text message sent `minute` minutes after 09:00 on 1 March 2026.
  static foundation::Json message(qint64 id, int minute, const char* content = "hello", qint64 chatId = 1) {
    const foundation::DateTime at = foundation::DateTime::utc(2026, 3, 1, 9) + std::chrono::minutes(minute);
    return {{"id", id},       {"chatId", chatId},   {"senderId", 7},
            {"type", "TEXT"}, {"content", content}, {"sentAt", at.toIso8601String().toStdString()}};
  }
  static qint64 minuteMs(int minute) {
    return (foundation::DateTime::utc(2026, 3, 1, 9) + std::chrono::minutes(minute)).millisecondsSinceEpoch();
  }
  static foundation::Json attachment(qint64 mediaUploadId, bool deleted = false) {
    foundation::Json a = {
        {"mediaUploadId", mediaUploadId},
        {"kind", "CHAT_IMAGE"},
        {"urls", {{"original", "https://cdn.example.com/" + std::to_string(mediaUploadId)}}}};
    if (deleted) a["deleted"] = true;
    return a;
  }
  static foundation::Json historyPage(const std::vector<foundation::Json>& messages, bool hasMore = false,
                                      const char* cursor = nullptr) {
    foundation::Json data = foundation::Json::array();
    for (const auto& m : messages) data.push_back(m);
    foundation::Json pagination = {{"hasMore", hasMore}};
    if (cursor) pagination["cursor"] = cursor;
    return paged(std::move(data), std::move(pagination));
  }
  static foundation::Json user(qint64 id, const char* firstName) {
    return {{"id", id}, {"firstName", firstName}};
  }
  // A chat list row; `lastMessageMinute` < 0: no last message.
  static foundation::Json row(qint64 id, const char* type, int lastMessageMinute = 0) {
    foundation::Json r = {{"id", id},
                          {"type", type},
                          {"participants", foundation::Json::array({user(7, "Ann"), user(8, "Boris")})},
                          {"canPostMessage", true},
                          {"crossChurch", false},
                          {"createdAt", "2026-01-01T00:00:00.000Z"}};
    if (lastMessageMinute >= 0) {
      const foundation::DateTime at =
          foundation::DateTime::utc(2026, 3, 1, 9) + std::chrono::minutes(lastMessageMinute);
      r["lastMessage"] = {{"id", 100 + id},
                          {"senderId", 8},
                          {"content", "hi"},
                          {"sentAt", at.toIso8601String().toStdString()}};
    }
    return r;
  }
  static foundation::Json chatObject(qint64 id, const char* type) {
    return {{"id", id},
            {"type", type},
            {"name", "Choir"},
            {"participants", foundation::Json::array({user(7, "Ann"), user(8, "Boris")})},
            {"canPostMessage", true},
            {"crossChurch", false},
            {"historyVisibleToNewMembers", false},
            {"createdAt", "2026-01-01T00:00:00.000Z"}};
  }

  // --- Requests and tables
  // -----------------------------------------------------------------------------------
  const foundation::TransportRequest& request(qsizetype i = -1) const {
    const auto& all = transport->requests();
    return all.at(i < 0 ? all.size() + i : i);
  }
  foundation::Json body(qsizetype i = -1) const {
    return foundation::parseJson(request(i).body.value_or(QByteArray("null")));
  }
  QUrlQuery query(qsizetype i = -1) const { return QUrlQuery(request(i).url); }

  // The cached message ids of a chat, newest first.
  QList<qint64> cachedIds(qint64 chatId) {
    QList<qint64> ids;
    for (const auto& r : foundation::testing::runTask(messagesDao->getChat(chatId))) ids.append(r.messageId);
    return ids;
  }
  foundation::Json cachedPayload(qint64 chatId, qint64 messageId) {
    const auto r = foundation::testing::runTask(messagesDao->getMessage(chatId, messageId));
    return r ? foundation::parseJson(r->payload.toUtf8()) : foundation::Json();
  }
  void cacheRaw(qint64 chatId, qint64 messageId, int minute, const QString& payload) {
    foundation::testing::runTask(messagesDao->cacheChatPage(
        chatId, {AppChatMessagesCompanion::insert(chatId, messageId, minuteMs(minute), payload)},
        clock->nowMs(), messagesDao->ticket()));
  }
  void cacheMessages(qint64 chatId, const std::vector<foundation::Json>& messages) {
    QList<AppChatMessagesCompanion> rows;
    for (const auto& m : messages) {
      rows.append(AppChatMessagesCompanion::insert(
          chatId, m.at("id").get<qint64>(),
          foundation::DateTime::parse(foundation::jsonString(m.at("sentAt"))).millisecondsSinceEpoch(),
          QString::fromUtf8(foundation::dumpJson(m))));
    }
    foundation::testing::runTask(
        messagesDao->cacheChatPage(chatId, rows, clock->nowMs(), messagesDao->ticket()));
  }
  QList<qint64> cachedChatIds() {
    QList<qint64> ids;
    for (const auto& r : foundation::testing::runTask(chatsDao->getAll())) ids.append(r.id);
    return ids;
  }
  std::optional<ChatListEntity> cachedRow(qint64 chatId) {
    for (const auto& r : foundation::testing::runTask(chatsDao->getAll())) {
      if (r.id == chatId) return r;
    }
    return std::nullopt;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<foundation::HttpClient> client;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<ChatsDao> chatsDao;
  std::shared_ptr<ChatMessagesDao> messagesDao;
  std::shared_ptr<ChatMetaDao> metaDao;
  std::shared_ptr<ChatRepository> repo;
  std::shared_ptr<OutboxMessageStore> outboxStore;  // the outbox rows the repository's list rows read
  std::optional<QHash<qint64, qint64>> snapshot;
  QList<QList<qint64>> evicted;
};

}  // namespace halvoren::testing

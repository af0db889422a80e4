// A folder store on a database in a temporary directory, a repository over the fake transport, and looks at
// what they stored: the folder table and the key-value entries, read behind their back.
//
// Tests only. UI thread. The database answers from its own thread, so the coroutines run on the real event
// loop; the fake clock only holds back replies scripted with a delay.
#pragma once

#include "app/core/storage/db/db_test_support.h"
#include "app/features/chat/data/chat_folder_op_queue.h"
#include "app/features/chat/data/chat_folders_repository.h"
#include "app/features/chat/data/chat_folders_store.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "halvoren_api/api/chat_folder_api.h"

#include <memory>

namespace halvoren::testing {

class ChatFoldersTestBase : public DbTestBase {
 protected:
  void SetUp() override {
    db = openDatabase();
    kv = std::make_shared<KvDao>(db, clock);
    store = std::make_shared<ChatFoldersStore>(db, std::make_shared<ChatFoldersDao>(db), kv, clock);
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    client = std::make_shared<foundation::HttpClient>(base, transport);
    repo = std::make_shared<ChatFoldersRepository>(std::make_shared<api::ChatFolderApi>(client), store);
  }

  // A fresh, empty database and transport, for tables of cases that each need their own.
  void reset() {
    closeDatabase(db);
    QDir(directory()).removeRecursively();
    transport = std::make_shared<foundation::FakeHttpTransport>(*clock);
    SetUp();
  }

  template <typename F>
  auto run(F fn) {
    return foundation::testing::runAsync(std::move(fn));
  }

  QList<ChatFolderDef> stored() {
    return run([s = store]() { return s->load(); });
  }
  std::optional<QString> kvValue(const QString& key) {
    return run([k = kv, key]() { return k->getString(key); });
  }
  void setKv(const QString& key, const QString& value) {
    run([k = kv, key, value]() { return k->setString(key, value); });
  }
  void seedFolders(const QList<ChatFolderDef>& folders) {
    run([s = store, folders]() -> QCoro::Task<> { co_await s->save(folders, s->session()); });
  }
  void seedQueue(const QList<ChatFolderOp>& ops) {
    QList<ChatFolderOp> queue;
    for (const ChatFolderOp& op : ops) queue = enqueueChatFolderOp(queue, op);
    setKv(kChatFolderQueueKey, encodeChatFolderOps(queue));
  }
  QList<ChatFolderOp> queue() { return decodeChatFolderOps(kvValue(kChatFolderQueueKey)); }

  static ChatFolderDef folder(const QString& id, ChatFolderKind kind = ChatFolderKind::custom) {
    ChatFolderDef f;
    f.id = id;
    f.kind = kind;
    return f;
  }
  static QStringList idsOf(const QList<ChatFolderDef>& folders) {
    QStringList ids;
    for (const auto& f : folders) ids.append(f.id);
    return ids;
  }

  // A server folder record and a set envelope as GET and PUT answer them.
  static foundation::Json record(const char* id, const char* kind = "CUSTOM") {
    return {{"id", id},
            {"kind", kind},
            {"rules", foundation::Json::object()},
            {"alwaysChatIds", foundation::Json::array()},
            {"neverChatIds", foundation::Json::array()}};
  }
  static foundation::FakeReply setReply(std::vector<foundation::Json> records, const char* updatedAt) {
    foundation::Json folders = foundation::Json::array();
    for (auto& r : records) folders.push_back(std::move(r));
    return foundation::FakeReply::json(200, {{"success", true},
                                             {"data", {{"folders", folders}, {"updatedAt", updatedAt}}},
                                             {"error", nullptr},
                                             {"meta", {{"requestId", "r"}}}});
  }
  static foundation::FakeReply refusal(int status, const char* code, const char* message = "refused") {
    return foundation::FakeReply::json(
        status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", message}}}});
  }

  // The ids of the folders sent by the index-th request (a PUT), in order.
  QStringList pushedIds(int index) {
    const foundation::Json body =
        foundation::parseJson(transport->requests().at(index).body.value_or(QByteArray()));
    QStringList ids;
    for (const auto& f : body.at("folders")) ids.append(foundation::jsonString(f.at("id")));
    return ids;
  }
  QStringList methods() {
    QStringList out;
    for (const auto& r : transport->requests()) out.append(QString::fromLatin1(r.method));
    return out;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<foundation::FakeHttpTransport> transport =
      std::make_shared<foundation::FakeHttpTransport>(*clock);
  std::shared_ptr<foundation::HttpClient> client;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<ChatFoldersStore> store;
  std::shared_ptr<ChatFoldersRepository> repo;
};

}  // namespace halvoren::testing

// The chat data layer's two hot reads. With the message cache full (50 chats of 50 messages, its caps), one
// chat's cached messages read back as message values through ChatMessageCache, next to the bare work under
// it: the same SQL query on the database worker and a JSON parse of each row's payload (target: at most 1.5
// times the bare figure). And 1,000 realtime publications of a chat channel read by parseChatRealtimeEvent,
// next to the bare JSON parse of the same texts.
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/daos/chat/chat_messages_dao.h"
#include "app/features/chat/data/chat_message_cache.h"
#include "app/features/chat/domain/chat_realtime_event.h"
#include "foundation/async/clock.h"
#include "foundation/json/json.h"
#include "halvoren_api/model/messages_models.h"

#include "foundation/sql/sql_connection.h"

#include "foundation/async/task.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using halvoren::AppDatabase;
using halvoren::ChatMessagesDao;
using halvoren::foundation::Json;
using halvoren::foundation::SqlConnection;
using halvoren::foundation::SqlValue;

constexpr int kChats = ChatMessagesDao::kCachedChats;
constexpr int kMessagesPerChat = ChatMessagesDao::kMessagesPerChat;
constexpr qint64 kMe = 7;

// A message as the history page carries it: text, a sender, and now and then a reply, reactions, an
// attachment with its thumbnails or a mention.
Json messageJson(qint64 chatId, qint64 id) {
  const int second = int(id % 60);
  Json m = {{"id", id},
            {"chatId", chatId},
            {"senderId", id % 3 == 0 ? kMe : 100 + id % 5},
            {"senderName", id % 2 ? "Мария Иванова" : "John Carter"},
            {"type", "TEXT"},
            {"content", "Репетиция хора в четверг в 19:00, see you there! #" + std::to_string(id)},
            {"sentAt",
             "2026-03-01T09:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ":00.000Z"}};
  if (id % 4 == 0) {
    m["reactions"] = Json::array({{{"emoji", "🙏"}, {"count", 3}, {"reactedByMe", true}},
                                  {{"emoji", "❤️"}, {"count", 1}, {"reactedByMe", false}}});
  }
  if (id % 5 == 0) {
    m["replyTo"] = {{"messageId", id - 1},
                    {"type", "TEXT"},
                    {"senderName", "John"},
                    {"preview", "Who brings the music?"}};
  }
  if (id % 7 == 0) {
    m["type"] = "IMAGE";
    m["attachments"] =
        Json::array({{{"mediaUploadId", 5000 + id},
                      {"kind", "CHAT_IMAGE"},
                      {"urls",
                       {{"original", "https://cdn.example.org/chat/" + std::to_string(id)},
                        {"thumbnails",
                         {{"medium", "https://cdn.example.org/chat/" + std::to_string(id) + "/240"},
                          {"xlarge", "https://cdn.example.org/chat/" + std::to_string(id) + "/1280"}}}}},
                      {"width", 1280},
                      {"height", 960},
                      {"sizeBytes", 345678}}});
  }
  if (id % 9 == 0) m["mentions"] = Json::array({{{"id", kMe}, {"firstName", "Anna"}}});
  return m;
}

// A memory-backed directory where there is one, as the SQL benchmark does.
QString benchDirectoryTemplate() {
  const QString shm = u"/dev/shm"_s;
  return QFileInfo(shm).isWritable() ? shm + u"/bench_chat-XXXXXX"_s
                                     : QDir::tempPath() + u"/bench_chat-XXXXXX"_s;
}

// A database whose message cache holds 50 chats of 50 messages each.
struct FullMessageCache {
  QTemporaryDir dir{benchDirectoryTemplate()};
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<ChatMessagesDao> dao;
  std::shared_ptr<halvoren::ChatMessageCache> cache;

  FullMessageCache() {
    db = AppDatabase::atFile({.supportDirectory = [path = dir.path()] { return path; }});
    auto clock = std::make_shared<halvoren::foundation::SystemClock>();
    dao = std::make_shared<ChatMessagesDao>(db);
    cache = std::make_shared<halvoren::ChatMessageCache>(dao, clock, halvoren::ChatMediaEvictor());
    for (qint64 chat = 1; chat <= kChats; ++chat) {
      QList<halvoren::api::MessageResponse> page;
      for (int i = 0; i < kMessagesPerChat; ++i) {
        const qint64 id = chat * 1000 + (kMessagesPerChat - i);  // newest first
        page.append(halvoren::api::MessageResponse::fromJson(messageJson(chat, id)));
      }
      QCoro::waitFor(cache->writeFirstPage(chat, page, cache->ticket()));
    }
  }
};

FullMessageCache& fullCache() {
  static FullMessageCache cache;
  return cache;
}

// Ten runs, reported by their fastest, as the other benchmarks do.
void repeated(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min",
                          [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_ChatCacheReadMessages(benchmark::State& state) {
  FullMessageCache& full = fullCache();
  for (auto _ : state) {
    const QList<halvoren::ChatMessage> messages = QCoro::waitFor(full.cache->read(kChats / 2, kMe));
    if (messages.size() != kMessagesPerChat) state.SkipWithError("the chat is not fully cached");
    benchmark::DoNotOptimize(messages.data());
  }
  state.SetItemsProcessed(state.iterations() * kMessagesPerChat);
}
BENCHMARK(BM_ChatCacheReadMessages)->Apply(repeated);

void BM_ChatCacheReadBareSqlAndJson(benchmark::State& state) {
  FullMessageCache& full = fullCache();
  auto query = [](SqlConnection& c) {
    return c.select(
        u"SELECT \"payload\" FROM \"chat_messages\" WHERE \"chat_id\" = ? ORDER BY \"sent_at_ms\" DESC, "
        u"\"message_id\" DESC"_s,
        {SqlValue(qint64(kChats / 2))});
  };
  for (auto _ : state) {
    const auto rows = QCoro::waitFor(full.db->run(query));
    std::vector<Json> parsed;
    parsed.reserve(rows.size());
    for (const auto& row : rows)
      parsed.push_back(halvoren::foundation::parseJson(row.at(0).toText().toUtf8()));
    if (parsed.size() != size_t(kMessagesPerChat)) state.SkipWithError("the chat is not fully cached");
    benchmark::DoNotOptimize(parsed.data());
  }
  state.SetItemsProcessed(state.iterations() * kMessagesPerChat);
}
BENCHMARK(BM_ChatCacheReadBareSqlAndJson)->Apply(repeated);

// 1,000 publications of a chat channel: mostly new messages, with edits, reactions and read marks.
const std::vector<QByteArray>& publications() {
  static const std::vector<QByteArray> texts = [] {
    std::vector<QByteArray> out;
    for (qint64 i = 0; i < 1000; ++i) {
      Json event;
      switch (i % 5) {
        case 0:
        case 1:
          event = messageJson(3, 9000 + i);
          event["event"] = "message.created";
          break;
        case 2:
          event = {{"event", "message.edited"},
                   {"id", 8000 + i},
                   {"editedAt", "2026-03-01T09:30:00.000Z"},
                   {"content", "Исправлено: репетиция в 18:30"}};
          break;
        case 3:
          event = {{"event", "reaction.updated"},
                   {"messageId", 8000 + i},
                   {"reactions",
                    Json::array({{{"emoji", "🙏"}, {"count", 4}}, {{"emoji", "❤️"}, {"count", 1}}})}};
          break;
        default:
          event = {{"event", "chat.read"}, {"userId", 100 + i % 5}, {"lastReadMessageId", 9000 + i}};
          break;
      }
      out.push_back(QByteArray::fromStdString(event.dump()));
    }
    return out;
  }();
  return texts;
}

void BM_ChatRealtimeParse1000(benchmark::State& state) {
  const auto& texts = publications();
  const halvoren::foundation::DateTime now = halvoren::foundation::DateTime::utc(2026, 3, 1, 10);
  for (auto _ : state) {
    int events = 0;
    for (const QByteArray& text : texts) {
      if (halvoren::parseChatRealtimeEvent(text, kMe, now)) ++events;
    }
    benchmark::DoNotOptimize(events);
  }
  state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
}
BENCHMARK(BM_ChatRealtimeParse1000)->Apply(repeated);

void BM_ChatRealtimeBareJson1000(benchmark::State& state) {
  const auto& texts = publications();
  for (auto _ : state) {
    size_t keys = 0;
    for (const QByteArray& text : texts) keys += halvoren::foundation::parseJson(text).size();
    benchmark::DoNotOptimize(keys);
  }
  state.SetItemsProcessed(state.iterations() * qint64(texts.size()));
}
BENCHMARK(BM_ChatRealtimeBareJson1000)->Apply(repeated);

}  // namespace

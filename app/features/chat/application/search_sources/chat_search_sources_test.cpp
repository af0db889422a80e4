// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/search_sources/chat_search_sources.h"
#include "app/features/chat/application/conversation/message_jump_target.h"
#include "app/features/chat/application/search_sources/chats_search_source.h"
#include "app/features/chat/application/search_sources/messages_search_source.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository_test_support.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

class ChatSearchSourcesTest : public testing::ChatRepositoryTestBase {
 protected:
  const AppLocalizations& texts = lookupAppLocalizations(u"en"_s);
  ChatSearchTitles titles = chatSearchTitles(texts);

  std::shared_ptr<ChatRowTitles> rowTitles() { return std::make_shared<ChatRowTitles>(repo, 7, titles); }
  QList<SearchHit> search(SearchSource& source, const QString& query) {
    return await(source.search(query, 20));
  }
  static QStringList idsOf(const QList<SearchHit>& hits) {
    QStringList ids;
    for (const auto& h : hits) ids.append(h.id);
    return ids;
  }
  static Json named(qint64 id, const char* name, int minute = 0) {
    Json r = row(id, "GROUP", minute);
    r["name"] = name;
    return r;
  }
  // The main chats list's first page, which the repository caches.
  void cacheRows(const std::vector<Json>& rows) {
    Json data = Json::array();
    for (const auto& r : rows) data.push_back(r);
    transport->enqueue(ok(paged(std::move(data), {{"hasMore", false}})));
    await(repo->listChats(7));
  }
  static Json payload(qint64 id, qint64 chatId, const char* content) {
    return message(id, static_cast<int>(id), content, chatId);
  }
};

TEST_F(ChatSearchSourcesTest, CachedMessagesSkipServiceKeysAndOpenTheirChatAtTheMessage) {
  cacheRows({named(1, "Choir")});
  cacheMessages(1, {payload(11, 1, "system.chat_created"), payload(12, 1, "system. still a message")});
  cacheMessages(2, {payload(21, 2, "system rehearsal")});
  MessagesSearchSource source(repo, rowTitles());

  EXPECT_TRUE(search(source, u"   "_s).isEmpty());
  EXPECT_TRUE(search(source, u"nothing like it"_s).isEmpty());
  const QList<SearchHit> hits = search(source, u"system"_s);
  ASSERT_EQ(idsOf(hits), (QStringList{u"2:21"_s, u"1:12"_s}));
  EXPECT_EQ(hits[0].title, u"Conversation"_s) << "chat 2 is not cached";
  EXPECT_EQ(hits[1].title, u"Choir"_s);
  EXPECT_EQ(hits[1].subtitle, u"\u2068system. still a message\u2069"_s);
  EXPECT_EQ(hits[1].route, u"/chat/1"_s);
  const auto* target = std::any_cast<MessageJumpTarget>(&hits[1].extra);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->messageId, 12);
  EXPECT_EQ(target->sentAt.millisecondsSinceEpoch(), minuteMs(12));
}

TEST_F(ChatSearchSourcesTest, CachedChatsAreRankedAndCutAtTwentyAndTheSavedChatIsFoundByItsShownTitle) {
  std::vector<Json> rows;
  for (qint64 id = 1; id <= 25; ++id) rows.push_back(named(id, "Youth team", static_cast<int>(id)));
  Json saved = row(40, "PERSONAL");
  saved["savedSelf"] = true;
  rows.push_back(saved);
  cacheRows(rows);
  ChatsSearchSource source(repo, 7, &texts, titles);
  EXPECT_EQ(search(source, u"youth"_s).size(), 20);
  const QList<SearchHit> savedHits = search(source, u"saved mess"_s);
  ASSERT_EQ(idsOf(savedHits), QStringList{u"40"_s});
  EXPECT_EQ(savedHits[0].title, u"Saved Messages"_s);
  EXPECT_TRUE(transport->requests().size() == 1) << "local sources never ask the server";
}

TEST_F(ChatSearchSourcesTest, ServerChatsAskOnePageInTheScopeAndARefusalFindsNothing) {
  ChatsGlobalSearchSource source(repo, 7, &texts, titles, ListScope::activeWorkspace);
  EXPECT_TRUE(search(source, u" "_s).isEmpty());
  EXPECT_TRUE(transport->requests().isEmpty());

  transport->enqueue(
      ok(paged(Json::array({named(3, "Choir"), named(4, "Choir Moscow")}), {{"hasMore", true}})));
  const QList<SearchHit> hits = search(source, u"choir"_s);
  EXPECT_EQ(request().url.query(QUrl::FullyEncoded),
            u"size=20&archived=false&scope=ACTIVE_WORKSPACE&q=choir"_s);
  EXPECT_EQ(idsOf(hits), (QStringList{u"3"_s, u"4"_s}));
  EXPECT_EQ(hits[0].route, u"/chat/3"_s);

  transport->enqueue(refusal(403, "MESSENGER.NOT_VISIBLE"));
  EXPECT_TRUE(search(source, u"choir"_s).isEmpty());
}

TEST_F(ChatSearchSourcesTest, ServerMessageSourcesAskForTheirTypesAndShowTheHeadlineWithoutMarkers) {
  const Json match = {{"messageId", 4},
                      {"chatId", 2},
                      {"sentAt", "2026-03-01T09:00:00.000Z"},
                      {"headline", "plan for <mark>Easter</mark>"},
                      {"messageType", "FILE"}};
  struct Case {
    const char* what;
    std::shared_ptr<MessagesGlobalSearchSource> source;
    SearchScope scope;
    QString types;
  };
  const Case cases[] = {
      {"messages", std::make_shared<MessagesGlobalSearchSource>(repo, rowTitles(), ListScope::all),
       SearchScope::messages, QString()},
      {"files", MessagesGlobalSearchSource::files(repo, rowTitles(), ListScope::all), SearchScope::files,
       u"FILE"_s},
      {"links", MessagesGlobalSearchSource::links(repo, rowTitles(), ListScope::all), SearchScope::links,
       u"LINK"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    transport->enqueue(ok(paged(Json::array({match}), {{"hasMore", false}})));
    const QList<SearchHit> hits = search(*c.source, u"Easter"_s);
    EXPECT_EQ(request().url.path(), u"/api/v1/messages/search"_s);
    EXPECT_EQ(query().queryItemValue(u"types"_s), c.types);
    EXPECT_EQ(query().queryItemValue(u"scope"_s), u"ALL"_s);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].scope, c.scope);
    EXPECT_EQ(hits[0].id, u"2:4"_s);
    EXPECT_EQ(hits[0].subtitle, u"\u2068plan for Easter\u2069"_s);
    EXPECT_EQ(hits[0].title, u"Conversation"_s);
  }
  // A failed search is an empty page: nothing found, nothing thrown.
  transport->enqueue(refusal(500, "X"));
  EXPECT_TRUE(search(*cases[0].source, u"Easter"_s).isEmpty());
}

// A file's name in a hit's excerpt reads in the order it was written: each control of bidirectional text is
// drawn as the "_" Save names it with, never "photoexe.jpg" for "photo\u202Egpj.exe", in a run of its own.
TEST_F(ChatSearchSourcesTest, AFileHitsNameReadsInTheOrderItWasWritten) {
  const auto source = MessagesGlobalSearchSource::files(repo, rowTitles(), ListScope::all);
  const char16_t controls[] = {0x202E, 0x202D, 0x2066, 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x061C};
  for (const char16_t c : controls) {
    SCOPED_TRACE(QString::number(int(c), 16).toStdString());
    const QString headline = u"<mark>photo</mark>"_s + QChar(c) + u"gpj.exe"_s;
    const Json match = {{"messageId", 4},
                        {"chatId", 2},
                        {"sentAt", "2026-03-01T09:00:00.000Z"},
                        {"headline", headline.toStdString()},
                        {"messageType", "FILE"}};
    transport->enqueue(ok(paged(Json::array({match}), {{"hasMore", false}})));
    const QList<SearchHit> hits = search(*source, u"photo"_s);
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].subtitle, u"\u2068photo_gpj.exe\u2069"_s);
  }
}

}  // namespace
}  // namespace halvoren

// ctest-label: realtime (loopback sockets and servers, on real time)
// The global search of the local test backend: every kind the client asks the server for (groups, ministries,
// songs, events, forms, ideas) answers with its records when the request names it, the others with empty
// lists.
#include "app/core/search/model/search_scope.h"
#include "tests/support/signed_in_http_client.h"
#include "tests/support/test_backend.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/search_api.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace search_backend_test {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::testing::runTask;

class SearchBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
  }

  std::shared_ptr<foundation::HttpClient> signIn(const QString& phone) {
    return signedInHttpClient(backend_, realClock_, phone);
  }

  foundation::FakeClock clock_{DateTime::utc(2030, 6, 15, 9)};
  foundation::SystemClock realClock_;
  TestBackend backend_{clock_};
};

TEST_F(SearchBackendTest, IdeasAreFoundByTheBeginningsOfEveryTitleWordMostVotedFirstAndNeverDeclined) {
  api::SearchApi search(signIn(TestBackend::demoPhone()));
  const auto titles = [&](const QString& query) {
    QStringList out;
    const auto reply = runTask(search.globalSearch(query, {u"ideas"_s}));
    for (const auto& hit : reply.data.value().data.ideas) out << hit.title;
    return out;
  };
  const QStringList song = titles(u"song"_s);
  EXPECT_TRUE(song.contains(u"Dark theme for the song sheets"_s)) << song.join(u'|').toStdString();
  EXPECT_TRUE(song.contains(u"Offline song library"_s)) << song.join(u'|').toStdString();
  EXPECT_EQ(titles(u"song shee"_s), QStringList{u"Dark theme for the song sheets"_s})
      << "every word must match";
  EXPECT_TRUE(titles(u"games"_s).isEmpty()) << "a declined card is not offered";
  EXPECT_TRUE(titles(u"Прямой эфир"_s).contains(u"Прямой эфир служения в приложении"_s));

  const auto reply = runTask(search.globalSearch(u"song"_s, {u"ideas"_s}));
  const auto& ideas = reply.data.value().data.ideas;
  for (qsizetype i = 1; i < ideas.size(); ++i) EXPECT_GE(ideas[i - 1].voteCount, ideas[i].voteCount);
  EXPECT_TRUE(reply.data.value().data.events.isEmpty()) << "a kind the request does not name stays empty";
}

TEST_F(SearchBackendTest, EachKindIsAnsweredByItsRoutesWhenTheRequestNamesIt) {
  api::SearchApi search(signIn(TestBackend::demoPhone()));
  const auto reply = runTask(search.globalSearch(u"summer"_s, {u"events"_s, u"ideas"_s}));
  QStringList events;
  for (const auto& hit : reply.data.value().data.events) events << hit.title;
  EXPECT_TRUE(events.contains(u"Summer Conference"_s)) << events.join(u'|').toStdString();
  EXPECT_TRUE(reply.data.value().data.people.isEmpty()) << "kinds without a section give empty lists";
}

TEST_F(SearchBackendTest, EveryKindTheClientAsksForFindsTheDemoRecordsOfTheActiveWorkspace) {
  api::SearchApi search(signIn(TestBackend::demoPhone()));
  // The kinds the client's search scopes ask the server for, each with a query and a record it finds.
  struct Case {
    QString kind;
    QString query;
    QString found;
  };
  const Case cases[] = {
      {u"groups"_s, u"alpha"_s, u"Alpha course"_s},
      {u"groups"_s, u"КУРСКОЙ"_s, u"Домашняя группа на Курской"_s},
      {u"ministries"_s, u"choir"_s, u"Choir"_s},
      {u"songs"_s, u"morning"_s, u"Morning Light"_s},
      {u"songs"_s, u"Grace Church team"_s, u"Morning Light"_s},  // by its authors
      {u"events"_s, u"summer"_s, u"Summer Conference"_s},
      {u"forms"_s, u"retreat"_s, u"Winter retreat / Зимний выезд"_s},
      {u"ideas"_s, u"song"_s, u"Offline song library"_s},
  };
  QSet<QString> asked;
  for (SearchScope scope : allSearchScopes()) {
    if (const std::optional<QString> kind = globalSearchType(scope)) asked.insert(*kind);
  }
  QSet<QString> covered;
  for (const Case& c : cases) covered.insert(c.kind);
  EXPECT_EQ(covered, asked) << "each kind the client asks the server for has its case here";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind.toStdString() + " " + c.query.toStdString());
    const api::GlobalSearchResponse r = runTask(search.globalSearch(c.query, {c.kind})).data.value().data;
    QStringList titles;
    for (const auto& hit : r.groups) titles << hit.name;
    for (const auto& hit : r.ministries) titles << hit.name;
    for (const auto& hit : r.songs) titles << hit.title;
    for (const auto& hit : r.events) titles << hit.title;
    for (const auto& hit : r.forms) titles << hit.title;
    for (const auto& hit : r.ideas) titles << hit.title;
    EXPECT_TRUE(titles.contains(c.found)) << titles.join(u'|').toStdString();
  }
  // A kind the client asks for with a query nothing holds gives an empty list, not an error.
  const auto none =
      runTask(search.globalSearch(u"zzzz"_s, {u"groups"_s, u"ministries"_s, u"songs"_s, u"forms"_s}));
  EXPECT_TRUE(none.data.value().data.groups.isEmpty());
  EXPECT_TRUE(none.data.value().data.songs.isEmpty());
}

}  // namespace
}  // namespace search_backend_test
}  // namespace halvoren::testing

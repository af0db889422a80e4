// ctest-label: realtime (loopback sockets and servers, on real time)
// The global search of the local test backend: the kinds whose routes add a section answer with their
// records when the request names them, the others with empty lists.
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

}  // namespace
}  // namespace search_backend_test
}  // namespace halvoren::testing

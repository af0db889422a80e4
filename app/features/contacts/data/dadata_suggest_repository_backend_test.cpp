// ctest-label: realtime (loopback sockets and servers on real time)
// Address suggestions through the client's repository against the local test backend: the request carries
// only the query, Russian and English streets come back with their postal codes, regions and metro
// stations, "ё" and "е" find each other, and a blank query is refused as the HTTP client's failure.
#include "app/features/contacts/data/dadata_suggest_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

class DaDataSuggestBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    repo_ = std::make_shared<DaDataSuggestRepository>(
        testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client);
  }
  QStringList values(const QString& query) {
    QStringList out;
    for (const auto& s : runTask(repo_->suggestAddress(query))) out.append(s.value);
    return out;
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<DaDataSuggestRepository> repo_;
};

TEST_F(DaDataSuggestBackendTest, StreetsOfBothLanguagesAreFoundByEveryWordOfTheQuery) {
  struct Case {
    QString query;
    QStringList found;
  };
  const Case cases[] = {
      {u"Тверская"_s, {u"г Москва, ул Тверская, д 1"_s, u"г Москва, ул Тверская, д 7"_s}},
      {u"тверская 7"_s, {u"г Москва, ул Тверская, д 7"_s}},
      {u"щелковское"_s, {u"г Москва, ул Щёлковское шоссе, д 3"_s}},
      {u"baker street"_s, {u"London, Baker Street, 221B"_s}},
      {u"Атлантида"_s, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(values(c.query), c.found) << c.query.toStdString();

  const auto requests = backend_.requests();
  ASSERT_FALSE(requests.isEmpty());
  const auto& last = requests.constLast();
  EXPECT_EQ(last.method, u"POST"_s);
  EXPECT_EQ(last.path, u"/api/v1/dadata/suggest/address"_s);
  EXPECT_EQ(foundation::Json::parse(last.body.toStdString()), (foundation::Json{{"query", "Атлантида"}}))
      << "only the query: the backend's default count applies";
}

TEST_F(DaDataSuggestBackendTest, ASuggestionCarriesItsPostalCodeRegionAndMetro) {
  const auto found = runTask(repo_->suggestAddress(u"Арбат"_s));
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found[0].postalCode, std::optional<QString>(u"119002"_s));
  EXPECT_EQ(found[0].region, std::optional<QString>(u"Москва"_s));
  ASSERT_TRUE(found[0].metro && !found[0].metro->isEmpty());
  EXPECT_EQ(found[0].metro->first().name, u"Арбатская"_s);
  ASSERT_TRUE(found[0].fiasId);

  const auto plain = runTask(repo_->suggestAddress(u"Church Street"_s));
  ASSERT_EQ(plain.size(), 1);
  EXPECT_FALSE(plain[0].postalCode);
  EXPECT_FALSE(plain[0].region);
  EXPECT_FALSE(plain[0].fiasId);
}

TEST_F(DaDataSuggestBackendTest, ABlankQueryIsRefusedAsTheClientsFailure) {
  try {
    runTask(repo_->suggestAddress(u"   "_s));
    FAIL() << "a blank query was answered";
  } catch (const foundation::HttpException& e) {
    ASSERT_TRUE(e.response());
    EXPECT_EQ(e.response()->statusCode, std::optional<int>(400));
  }
}

}  // namespace
}  // namespace halvoren

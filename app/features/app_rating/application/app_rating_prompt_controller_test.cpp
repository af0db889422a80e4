// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/app_rating/application/app_rating_prompt_controller.h"
#include "app/core/session/session_test_support.h"
#include "app/features/home/domain/workspace_membership.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;

constexpr auto kDay = std::chrono::hours(24);

class AppRatingPromptTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    container = makeContainer(
        {isGuestInActiveWorkspaceProvider.overrideWith([this](foundation::Ref&) { return guest; })});
  }
  void TearDown() override { container.reset(); }

  bool check() {
    auto rating = container->read(appRatingPromptControllerProvider);
    return run([&]() { return rating->registerSessionAndCheck(); });
  }
  void submit(std::optional<QString> comment, int stars) {
    auto rating = container->read(appRatingPromptControllerProvider);
    run([&]() { return rating->submitRating(comment, stars); });
  }
  AppRatingRecord record() {
    auto store = container->read(appRatingStoreProvider);
    return run([&]() { return store->read(); });
  }
  std::optional<QString> row(const QString& key) {
    auto kv = container->read(kvDaoProvider);
    return run([&]() { return kv->getString(key); });
  }
  void setRow(const QString& key, const QString& value) {
    auto kv = container->read(kvDaoProvider);
    run([&]() { return kv->setString(key, value); });
  }
  // Checks `n` sessions one day apart, answering how many were granted.
  int checksOverDays(int n) {
    int granted = 0;
    for (int i = 0; i < n; ++i) {
      granted += check();
      clock.advance(kDay);
    }
    return granted;
  }

  bool guest = false;
};

TEST_F(AppRatingPromptTest, FirstStartCountsTheSessionStartsTheClockAndDoesNotAsk) {
  const qint64 start = clock.nowMs();
  EXPECT_FALSE(check());
  EXPECT_EQ(row(AppRatingStore::kSessions), u"1"_s);
  EXPECT_EQ(row(AppRatingStore::kFirstSeenMs), QString::number(start));
  EXPECT_EQ(row(AppRatingStore::kLastPromptMs), std::nullopt);
  EXPECT_EQ(record().promptCount, 0);
}

TEST_F(AppRatingPromptTest, AsksAtTheFifthSessionExactlySevenDaysAfterTheFirst) {
  const qint64 start = clock.nowMs();
  EXPECT_FALSE(check());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(check()) << "session " << i + 2;
  clock.advance(7 * kDay - 1ms);
  EXPECT_FALSE(check()) << "the fifth session, one millisecond short of 7 days";
  clock.advance(1ms);
  EXPECT_TRUE(check()) << "the sixth session, 7 days after the first";
  const AppRatingRecord r = record();
  EXPECT_EQ(r.promptCount, 1);
  EXPECT_EQ(r.lastPromptMs, clock.nowMs());
  EXPECT_EQ(r.firstSeenMs, start) << "the first-seen time is written once";
  EXPECT_EQ(r.sessionCount, 6);
}

TEST_F(AppRatingPromptTest, FiveSessionsOnDaySevenAskOnTheFifthExactly) {
  EXPECT_FALSE(check());
  clock.advance(7 * kDay);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(check()) << "session " << i + 2 << " of 5";
  EXPECT_TRUE(check()) << "the fifth session on day 7";
}

TEST_F(AppRatingPromptTest, ComesBackAfterTwentyOneDaysAtMostThreeTimes) {
  setRow(AppRatingStore::kSessions, u"10"_s);
  setRow(AppRatingStore::kFirstSeenMs, QString::number(clock.nowMs() - 30 * 24 * 3600 * 1000LL));
  EXPECT_TRUE(check());
  clock.advance(20 * kDay);
  EXPECT_FALSE(check()) << "20 days after a prompt";
  clock.advance(kDay);
  EXPECT_TRUE(check()) << "21 days after a prompt";
  clock.advance(21 * kDay);
  EXPECT_TRUE(check()) << "the third prompt";
  EXPECT_EQ(record().promptCount, 3);
  clock.advance(21 * kDay);
  EXPECT_EQ(checksOverDays(400), 0) << "three prompts are the most ever";
}

TEST_F(AppRatingPromptTest, ASentRatingEndsThePromptsEvenWhenTheSendingFails) {
  setRow(AppRatingStore::kSessions, u"10"_s);
  setRow(AppRatingStore::kFirstSeenMs, QString::number(clock.nowMs() - 30 * 24 * 3600 * 1000LL));
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError, u"offline"_s));
  submit(u"Slow"_s, 2);  // must not throw
  EXPECT_EQ(row(AppRatingStore::kDone), u"1"_s);
  EXPECT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(checksOverDays(100), 0);
}

TEST_F(AppRatingPromptTest, AGuestIsNeverAskedButTheSessionsCount) {
  guest = true;
  EXPECT_EQ(checksOverDays(30), 0);
  EXPECT_EQ(record().sessionCount, 30);
  EXPECT_EQ(record().promptCount, 0);
  guest = false;
  container->invalidate(isGuestInActiveWorkspaceProvider);
  EXPECT_TRUE(check()) << "the same user as a member";
}

TEST_F(AppRatingPromptTest, UnreadableRowsCountAsAbsent) {
  struct Case {
    const char* sessions;
    const char* done;
    qint64 sessionCount;
    bool isDone;
  };
  const Case cases[] = {
      {"abc", "yes", 0, false}, {"4x", "0", 0, false}, {"7", "1", 7, true}, {"", "", 0, false}};
  for (const Case& c : cases) {
    setRow(AppRatingStore::kSessions, QString::fromUtf8(c.sessions));
    setRow(AppRatingStore::kDone, QString::fromUtf8(c.done));
    setRow(AppRatingStore::kPromptCount, u"many"_s);
    const AppRatingRecord r = record();
    EXPECT_EQ(r.sessionCount, c.sessionCount) << c.sessions;
    EXPECT_EQ(r.done, c.isDone) << c.done;
    EXPECT_EQ(r.promptCount, 0);
  }
}

TEST_F(AppRatingPromptTest, TheCommentIsTrimmedAndABlankOneIsLeftOut) {
  struct Case {
    std::optional<QString> comment;
    int rating;
    std::optional<QString> sent;
  };
  const Case cases[] = {{u"  Too   slow \n"_s, 3, u"Too   slow"_s},
                        {u"   "_s, 2, std::nullopt},
                        {u""_s, 2, std::nullopt},
                        {std::nullopt, 5, std::nullopt}};
  int index = 0;
  for (const Case& c : cases) {
    transport->enqueue(testing::envelopeReply(nullptr));
    submit(c.comment, c.rating);
    ASSERT_EQ(transport->requests().size(), index + 1);
    const auto& request = transport->requests().at(index);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url.path(), u"/api/v1/app-ratings"_s);
    const foundation::Json body = requestBody(index);
    EXPECT_EQ(body.at("rating").get<int>(), c.rating);
    if (c.sent)
      EXPECT_EQ(foundation::jsonString(body.at("comment")), *c.sent);
    else
      EXPECT_FALSE(body.contains("comment")) << body.dump();
    ++index;
  }
}

}  // namespace
}  // namespace halvoren

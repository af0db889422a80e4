// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/session/session_test_support.h"
#include "app/features/password_nudge/application/password_nudge_controller.h"
#include "app/features/password_nudge/presentation/password_nudge_prompt.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;

constexpr auto kDay = std::chrono::hours(24);

class PasswordNudgeTest : public testing::SessionFixture {
 protected:
  void TearDown() override { container.reset(); }

  bool check() {
    auto nudge = container->read(passwordNudgeControllerProvider);
    return run([&]() { return nudge->registerSessionAndCheck(); });
  }
  PasswordNudgeRecord record() {
    auto store = container->read(passwordNudgeStoreProvider);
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
  int statusRequests() const {
    int n = 0;
    for (const auto& r : transport->requests()) n += r.url.path() == u"/api/v1/auth/password"_s;
    return n;
  }
  static FakeReply passwordStatus(bool enabled) { return testing::envelopeReply({{"enabled", enabled}}); }
};

TEST_F(PasswordNudgeTest, ShownOnTheThirdSessionOnDayFourThenAFortyFiveDayCooldownAndNeverAThirdTime) {
  const qint64 start = clock.nowMs();
  EXPECT_FALSE(check());
  EXPECT_EQ(record().sessionCount, 1);
  EXPECT_EQ(record().firstSeenMs, start);
  EXPECT_EQ(statusRequests(), 0);

  clock.advance(kDay);
  EXPECT_FALSE(check()) << "two sessions are not enough";
  clock.advance(3 * kDay);
  transport->enqueue(passwordStatus(false));
  EXPECT_TRUE(check());
  EXPECT_EQ(statusRequests(), 1);
  const PasswordNudgeRecord shown = record();
  EXPECT_EQ(shown.promptCount, 1);
  EXPECT_EQ(shown.lastPromptMs, clock.nowMs());
  EXPECT_EQ(row(PasswordNudgeStore::kPriorityPending), u"0"_s);

  clock.advance(kDay);
  EXPECT_FALSE(check()) << "45-day cooldown";
  clock.advance(44 * kDay - 1s);
  EXPECT_FALSE(check()) << "still inside the cooldown";
  clock.advance(1s);
  transport->enqueue(passwordStatus(false));
  EXPECT_TRUE(check());
  EXPECT_EQ(record().promptCount, 2);

  clock.advance(400 * kDay);
  EXPECT_FALSE(check()) << "at most two prompts ever";
  EXPECT_EQ(statusRequests(), 2);
}

TEST_F(PasswordNudgeTest, ASignInByCodeLiftsTheWaitingRulesForTheNextCheckOnly) {
  EXPECT_FALSE(check());
  // The code step marks it through the prompt that start-up plugs in.
  std::shared_ptr<PasswordNudgePrompt> prompt = makePasswordNudgePrompt(*container);
  run([&]() { return prompt->markPriorityAfterCodeLogin(); });
  auto nudge = container->read(passwordNudgeControllerProvider);
  transport->enqueue(passwordStatus(false));
  EXPECT_TRUE(check()) << "second session, same day, but a priority";
  EXPECT_FALSE(record().priorityPending);

  // Priority while done: no prompt, the priority is cleared, the server is not asked.
  run([&]() { return nudge->markDone(); });
  run([&]() { return nudge->markPriorityAfterCodeLogin(); });
  clock.advance(100 * kDay);
  EXPECT_FALSE(check());
  EXPECT_EQ(row(PasswordNudgeStore::kPriorityPending), u"0"_s);
  EXPECT_EQ(statusRequests(), 1);
}

TEST_F(PasswordNudgeTest, AnExistingPasswordEndsTheNudgeAndAFailedRequestChangesNothing) {
  run([&]() { return container->read(passwordNudgeControllerProvider)->markPriorityAfterCodeLogin(); });
  transport->enqueue(FakeReply::fail(HttpErrorKind::connectionError));
  EXPECT_FALSE(check());
  EXPECT_TRUE(record().priorityPending) << "no answer: the priority waits for the next check";
  EXPECT_EQ(record().promptCount, 0);

  transport->enqueue(passwordStatus(true));
  EXPECT_FALSE(check());
  EXPECT_EQ(row(PasswordNudgeStore::kDone), u"1"_s);
  clock.advance(10 * kDay);
  EXPECT_FALSE(check());
  EXPECT_EQ(statusRequests(), 2) << "done: the server is not asked again";
}

TEST_F(PasswordNudgeTest, UnparsableRowsCountAsMissing) {
  setRow(PasswordNudgeStore::kSessions, u"many"_s);
  setRow(PasswordNudgeStore::kFirstSeenMs, u"yesterday"_s);
  setRow(PasswordNudgeStore::kDone, u"true"_s);
  EXPECT_EQ(record(), PasswordNudgeRecord{});
  EXPECT_FALSE(check());
  EXPECT_EQ(row(PasswordNudgeStore::kSessions), u"1"_s);
  EXPECT_EQ(row(PasswordNudgeStore::kFirstSeenMs), QString::number(clock.nowMs()));
}

}  // namespace
}  // namespace halvoren

// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/session/session_reset.h"

#include "app/core/errors/error_providers.h"
#include "app/core/session/session_end_notice.h"
#include "app/core/session/session_test_support.h"

#include "foundation/async/debug_print.h"
#include "foundation/sql/sql_error.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::ProviderContainer;

QCoro::Task<> failing(QString what) {
  if (!what.isEmpty()) throw foundation::StateError(what + u" broke"_s);
  co_return;
}

class SessionResetTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    container = makeContainer({initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"7"_s))});
    signIn({{"sub", 42}, {"activeWorkspace", 7}});
    auto kv = container->read(kvDaoProvider);
    run([&]() -> QCoro::Task<> {
      co_await kv->setString(u"auth.active_workspace_id"_s, u"7"_s);
      co_await kv->setString(u"settings.locale"_s, u"ru"_s);
    });
    auto appearance = container->read(appearanceControllerProvider.notifier());
    run([&]() -> QCoro::Task<> { co_await appearance->setFontScale(1.2); });
    container->read(breadcrumbBufferProvider)->add(u"auth"_s, u"signed in"_s);
  }

  // Records at `step` that it ran, after what the core registered there.
  void record(SessionResetStep step) {
    container->read(sessionResetRegistryProvider)
        ->addSync(step, sessionResetStepName(step),
                  [log = ran, step](ProviderContainer&) { log->append(step); });
  }
  void reset() {
    auto run_ = container->read(sessionResetProvider);
    run([&]() -> QCoro::Task<> { co_await run_(); });
  }
  qint64 kvRows() {
    auto kv = container->read(kvDaoProvider);
    return run([&]() -> QCoro::Task<qint64> {
      auto job = [](foundation::SqlConnection& c) {
        return c.select(u"SELECT count(*) FROM app_kv"_s).first().at(0).toInt64();
      };
      co_return co_await kv->database().run(job);
    });
  }

  std::shared_ptr<QList<SessionResetStep>> ran = std::make_shared<QList<SessionResetStep>>();
};

TEST_F(SessionResetTest, EndsSignedOutWithNoTokensSettingsBreadcrumbsOrAppearanceLeft) {
  int sessionChanges = 0;
  auto changes =
      container->listen(authStateControllerProvider, [&](const auto&, const auto&) { ++sessionChanges; });
  reset();
  EXPECT_EQ(session().kind(), AuthState::Kind::Unauthenticated);
  EXPECT_EQ(sessionChanges, 1);
  EXPECT_EQ(storedTokens(), std::nullopt);
  EXPECT_FALSE(secure->entries.contains(u"auth.tokens.v2"_s));
  EXPECT_EQ(kvRows(), 0);
  EXPECT_EQ(remembered(), std::nullopt);
  EXPECT_TRUE(container->read(breadcrumbBufferProvider)->entries().empty());
  EXPECT_EQ(container->read(appearanceControllerProvider), AppearanceSettings{});
}

TEST_F(SessionResetTest, AFailingGuardedStepDoesNotStopTheOthers) {
  auto registry = container->read(sessionResetRegistryProvider);
  registry->add(SessionResetStep::pushToken, u"push"_s,
                [](ProviderContainer&) { return failing(u"push"_s); });
  registry->addSync(SessionResetStep::notifications, u"notifications"_s,
                    [](ProviderContainer&) { throw foundation::StateError(u"no notifier"_s); });
  record(SessionResetStep::uploads);
  record(SessionResetStep::voicePlayer);
  record(SessionResetStep::presenceState);
  record(SessionResetStep::sessionState);
  reset();
  EXPECT_EQ(*ran, (QList<SessionResetStep>{SessionResetStep::uploads, SessionResetStep::voicePlayer,
                                           SessionResetStep::presenceState, SessionResetStep::sessionState}));
  EXPECT_EQ(session().kind(), AuthState::Kind::Unauthenticated);
  EXPECT_EQ(storedTokens(), std::nullopt);
}

TEST_F(SessionResetTest, AFailedKeyValueClearEndsTheResetAndLeavesTheSessionAsItWas) {
  auto db = container->read(appDatabaseProvider);
  run([&]() -> QCoro::Task<> {
    auto job = [](foundation::SqlConnection& c) { c.execute(u"DROP TABLE app_kv"_s); };
    co_await db->run(job);
  });
  record(SessionResetStep::mediaPrefetch);
  record(SessionResetStep::outboxFiles);
  record(SessionResetStep::breadcrumbs);
  EXPECT_THROW(reset(), foundation::SqlError);
  EXPECT_EQ(*ran, QList<SessionResetStep>{SessionResetStep::mediaPrefetch});
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_EQ(storedTokens(), std::nullopt);  // the token clear came before
  EXPECT_FALSE(container->read(breadcrumbBufferProvider)->entries().empty());
  EXPECT_EQ(container->read(appearanceControllerProvider).fontScale, 1.2);
}

TEST_F(SessionResetTest, AFailingUnguardedStepEndsTheResetBeforeTheSessionChanges) {
  container->read(sessionResetRegistryProvider)
      ->addSync(SessionResetStep::draftState, u"drafts"_s,
                [](ProviderContainer&) { throw foundation::StateError(u"drafts broke"_s); });
  record(SessionResetStep::songCatalogueState);
  EXPECT_THROW(reset(), foundation::StateError);
  EXPECT_TRUE(ran->isEmpty());
  EXPECT_EQ(session().kind(), AuthState::Kind::Authenticated);
  EXPECT_EQ(kvRows(), 0);
}

TEST_F(SessionResetTest, TheNoticeIsTakenOnceAndSurvivesTheReset) {
  auto notice = container->read(sessionEndNoticeProvider.notifier());
  notice->setState(SessionEndReason::expired);
  notice->setState(SessionEndReason::security);  // a second forced sign-out replaces the reason
  reset();
  EXPECT_EQ(notice->take(), SessionEndReason::security);
  EXPECT_EQ(notice->take(), std::nullopt);
  EXPECT_EQ(toString(SessionEndReason::expired), u"SessionEndReason.expired"_s);
}

TEST(SessionResetRegistryTest, RunsByStepThenInTheOrderAdded) {
  SessionResetRegistry registry;
  auto noop = [](ProviderContainer&) {};
  registry.addSync(SessionResetStep::sessionState, u"last"_s, noop);
  registry.addSync(SessionResetStep::uploads, u"b"_s, noop);
  registry.addSync(SessionResetStep::pushToken, u"a"_s, noop);
  registry.addSync(SessionResetStep::uploads, u"c"_s, noop);
  QStringList names;
  for (const auto& entry : registry.plan()) names.append(entry.name);
  EXPECT_EQ(names, (QStringList{u"a"_s, u"b"_s, u"c"_s, u"last"_s}));
  EXPECT_TRUE(isGuarded(SessionResetStep::uploads));
  EXPECT_FALSE(isGuarded(SessionResetStep::localData));
  EXPECT_FALSE(isGuarded(SessionResetStep::presenceState));
}

}  // namespace
}  // namespace halvoren

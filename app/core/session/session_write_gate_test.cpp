// ctest-label: realtime (the local database answers from its own thread)
// sessionWriteGateProvider: every new session state ends the tickets taken before it, also a return to the
// same workspace; a ticket of the current state holds.
#include "app/core/session/session_write_gate.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database_provider.h"
#include "app/core/storage/db/db_test_support.h"
#include "foundation/di/provider_container.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class SessionWriteGateTest : public testing::DbTestBase {};

TEST_F(SessionWriteGateTest, EveryNewSessionStateEndsTheTicketsTakenBeforeIt) {
  foundation::ProviderContainer container(
      {appDatabaseProvider.overrideWithValue(openDatabase()),
       initialAuthStateProvider.overrideWithValue(AuthState::authenticated(u"1"_s))});
  const WriteGate gate = container.read(sessionWriteGateProvider);
  auto session = container.read(authStateControllerProvider.notifier());
  const QList<std::pair<QString, AuthState>> changes = {
      {u"a switch"_s, AuthState::authenticated(u"2"_s)},
      {u"a return to the first workspace"_s, AuthState::authenticated(u"1"_s)},
      {u"a sign-out"_s, AuthState::unauthenticated()},
      {u"a sign-in"_s, AuthState::authenticated(u"1"_s)},
  };
  for (const auto& [name, state] : changes) {
    const WriteTicket before = gate.ticket();
    ASSERT_TRUE(before.holds()) << name.toStdString();
    session->setState(state);
    EXPECT_FALSE(before.holds()) << name.toStdString() << " left a ticket of the session before it holding";
    EXPECT_TRUE(gate.ticket().holds()) << name.toStdString();
  }
}

// The offline start asks for its first pages while the tokens it found are still being resolved; those
// answers are the resolved session's own and must still be cached. Tokens that resolve into no session end
// them.
TEST_F(SessionWriteGateTest, TicketsTakenWhileTheStartsTokensResolveHoldInTheSessionTheyResolveInto) {
  struct Case {
    QString name;
    AuthState resolved;
    bool holds;
  };
  const QList<Case> cases = {
      {u"into a workspace"_s, AuthState::authenticated(u"1"_s), true},
      {u"into a session without a workspace"_s, AuthState::authenticatedNoWorkspace(), true},
      {u"into a sign-out"_s, AuthState::unauthenticated(), false},
  };
  for (const Case& c : cases) {
    foundation::ProviderContainer container(
        {appDatabaseProvider.overrideWithValue(openDatabase()),
         initialAuthStateProvider.overrideWithValue(AuthState::sessionResolving())});
    const WriteGate gate = container.read(sessionWriteGateProvider);
    auto session = container.read(authStateControllerProvider.notifier());
    const WriteTicket atStart = gate.ticket();
    session->setState(c.resolved);
    EXPECT_EQ(atStart.holds(), c.holds) << "tokens resolving " << c.name.toStdString();
    session->setState(AuthState::authenticated(u"2"_s));
    EXPECT_FALSE(atStart.holds()) << "a switch after the start left its tickets holding";
  }
}

}  // namespace
}  // namespace halvoren

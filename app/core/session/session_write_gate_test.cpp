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

}  // namespace
}  // namespace halvoren

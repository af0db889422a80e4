// ctest-label: realtime (loopback sockets to the local test backend, on real time)
// A church join begun by a signed-out visitor, finished by the profile set-up in the container the client's
// start-up makes, against the local test backend over real HTTP: the new account joins the church it chose
// (or is refused, or is left one step short) and the set-up's destination is the outcome page with what
// happened, which the router shows.
#include "app/main/start_up.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/features/auth/application/profile_setup_controller.h"
#include "app/features/auth/presentation/profile_setup/profile_setup_screen.h"
#include "app/features/membership/application/join_documents_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/membership/domain/join_document.h"
#include "app/features/membership/domain/registration_outcome_args.h"

#include "foundation/async/clock.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/router/router.h"
#include "foundation/testing/run_async.h"
#include "halvoren_api/api/auth_api.h"
#include "tests/support/realtime_test_server.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;
using foundation::testing::runTask;

const QString kNewPhone = u"+79990001234"_s;

ProfileSetupMessages messages() {
  return {u"upload failed"_s, u"too young"_s, u"first name?"_s, u"last name?"_s,
          u"expired"_s,       u"format"_s,    u"username?"_s,   u"taken"_s};
}

class RegistrationChurchJoinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    // The endpoints of the local backend, as scripts/run gives them.
    qputenv("HALVOREN_API_BASE_URL", backend_.baseUrl().toUtf8());
    qputenv("HALVOREN_CDN_BASE_URL", backend_.baseUrl().toUtf8());
    qputenv("HALVOREN_REALTIME_URL", backend_.realtime().url().toUtf8());
  }
  void TearDown() override {
    subscription_.cancel();
    if (scope_) {
      finishStartUpScope(*scope_);
      scope_.reset();
    }
    qunsetenv("HALVOREN_API_BASE_URL");
    qunsetenv("HALVOREN_CDN_BASE_URL");
    qunsetenv("HALVOREN_REALTIME_URL");
  }

  // The client's own container, signed out, as start-up hands it to the first screen.
  foundation::ProviderContainer& start() {
    StartUpPorts p;
    p.clock = clock_;
    p.secureStorage = std::make_shared<foundation::FakeSecureStorage>();
    p.databaseOptions.supportDirectory = [d = dir_.path()] { return d + u"/support"_s; };
    p.readPackageInfo = []() -> QCoro::Task<AppVersion> { co_return AppVersion{u"3.4.9"_s, u"349"_s}; };
    p.transport = std::make_shared<foundation::QtHttpTransport>(*clock_);
    p.links = std::make_shared<foundation::FakeLinkIntake>();
    p.environment = AppEnvironment::prod;
    p.realtimeCertificates = testing::RealtimeTestServer::caCertificates();
    scope_ = runAsync(
        [&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> { co_return co_await runStartUp(std::move(p)); });
    return *scope_->container;
  }

  // The registration token the code check of a number without an account answers with.
  QString registrationToken(foundation::ProviderContainer& c) {
    api::AuthApi auth(c.read(apiClientProvider));
    runTask(auth.sendOtp(api::SendOtpRequest{.phone = kNewPhone}));
    const auto reply = runTask(auth.verifyOtp(api::VerifyOtpRequest{
        .phone = kNewPhone,
        .code = backend_.sentCode(kNewPhone).value_or(QString()),
        .deviceInfo = api::DeviceInfo{.deviceId = u"device"_s,
                                      .deviceName = u"Test desktop"_s,
                                      .platform = api::DeviceInfoPlatformEnum::DESKTOP}}));
    return reply.data.value().data.registrationToken.value_or(QString());
  }

  // What the church join sheet stores when a signed-out visitor ticks every document of `slug` and confirms.
  void tickEveryDocument(foundation::ProviderContainer& c, const QString& name, const QString& slug) {
    const QList<JoinDocument> documents = runAsync([&]() -> QCoro::Task<QList<JoinDocument>> {
      co_return co_await c.future(joinDocumentsProvider(slug));
    });
    ASSERT_FALSE(documents.isEmpty());
    QSet<QString> kinds;
    for (const JoinDocument& d : documents) kinds.insert(d.kind);
    auto pending = c.read(pendingChurchJoinProvider.notifier());
    pending->setState(PendingChurchJoinRequest{std::nullopt, name, slug});
    pending->acceptConsents(consentItemsOf(acceptedConsentChoices(documents, kinds)));
    c.read(pendingAuthReturnProvider.notifier())->setState(u"/c/"_s + slug);
  }

  // The profile filled in and submitted; the set-up's destination for its outcome.
  std::pair<ProfileSetupSubmitOutcome, std::optional<ProfileSetupDestination>> finishProfile(
      foundation::ProviderContainer& c, const QString& token) {
    const ProfileSetupKey key{token, kNewPhone};
    subscription_ = c.listen(profileSetupControllerProvider(key), [](auto, auto) {});
    auto controller = c.read(profileSetupControllerProvider(key).notifier());
    controller->onFirstNameChanged(u"Vera"_s);
    controller->onLastNameChanged(u"Sokolova"_s);
    controller->onUsernameChanged(u"vera_sokolova"_s);
    const ProfileSetupSubmitOutcome outcome = runAsync([&]() -> QCoro::Task<ProfileSetupSubmitOutcome> {
      co_return co_await controller->submit(messages());
    });
    return {outcome, profileSetupDestination(outcome, *controller, c.read(registrationOutcomeExtraProvider))};
  }

  foundation::SystemClock backendClock_;
  testing::TestBackend backend_{backendClock_};
  std::shared_ptr<foundation::Clock> clock_ = std::make_shared<foundation::SystemClock>();
  QTemporaryDir dir_;
  std::shared_ptr<StartUpScope> scope_;
  foundation::Subscription subscription_;
};

std::string describe(const std::optional<ProfileSetupDestination>& destination) {
  if (!destination) return "no destination";
  const auto* args = std::any_cast<std::shared_ptr<const RegistrationOutcomeArgs>>(&destination->extra);
  std::string text = destination->location.toStdString();
  if (args && *args) {
    text += " " + registrationOutcomeKindName((*args)->kind).toStdString() + " " +
            (*args)->churchName.toStdString();
  }
  return text;
}

struct JoinCase {
  const char* name;
  QString churchName;
  QString slug;
  bool documentsTicked;
  bool churchTakesGuests;
  ProfileSetupSubmitOutcome outcome;
  RegistrationOutcomeArgs shown;
  bool member;
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class RegistrationChurchJoinCaseTest : public RegistrationChurchJoinTest,
                                       public ::testing::WithParamInterface<JoinCase> {};

TEST_P(RegistrationChurchJoinCaseTest, TheNewAccountJoinsTheChurchItsVisitorChoseOrHearsWhyNot) {
  const JoinCase& tc = GetParam();
  ASSERT_TRUE(backend_.setChurchTakesGuests(tc.slug, tc.churchTakesGuests));
  foundation::ProviderContainer& c = start();
  ASSERT_EQ(c.read(authStateControllerProvider).kind(), AuthState::Kind::Unauthenticated);
  const QString token = registrationToken(c);
  ASSERT_FALSE(token.isEmpty());
  if (tc.documentsTicked) {
    tickEveryDocument(c, tc.churchName, tc.slug);
  } else {
    // The church page's own sign-in: the church is remembered, its documents are still to be signed.
    c.read(pendingChurchJoinProvider.notifier())
        ->setState(PendingChurchJoinRequest{std::nullopt, tc.churchName, tc.slug});
    c.read(pendingAuthReturnProvider.notifier())->setState(u"/c/"_s + tc.slug);
  }

  const auto [outcome, destination] = finishProfile(c, token);
  EXPECT_EQ(outcome, tc.outcome) << describe(destination);
  ASSERT_TRUE(destination.has_value());
  ASSERT_EQ(destination->location, u"/registration/outcome"_s) << describe(destination);
  const auto* args = std::any_cast<std::shared_ptr<const RegistrationOutcomeArgs>>(&destination->extra);
  ASSERT_TRUE(args && *args) << "the outcome page's extra is not its arguments";
  EXPECT_EQ(**args, tc.shown) << describe(destination);

  // The router takes the extra and shows the outcome page rather than its fallback.
  auto router = c.read(appRouterProvider);
  router->replace(destination->location, destination->extra);
  EXPECT_EQ(router->location(), u"/registration/outcome"_s);

  // Joined: in the church's workspace, which the user's list (the switcher's) holds; else in none yet.
  const AuthState session = c.read(authStateControllerProvider);
  if (tc.member) {
    EXPECT_EQ(session.kind(), AuthState::Kind::Authenticated);
    const WorkspaceList workspaces =
        runAsync([&]() -> QCoro::Task<WorkspaceList> { co_return co_await c.future(myWorkspacesProvider); });
    ASSERT_EQ(workspaces.size(), 1);
    EXPECT_EQ(workspaces[0].slug, tc.slug);
    EXPECT_EQ(c.read(activeWorkspaceIdProvider), workspaces[0].id);
  } else {
    EXPECT_EQ(session.kind(), AuthState::Kind::AuthenticatedNoWorkspace);
  }
  // Spent either way: nothing takes the new user back to the church page a second time.
  EXPECT_FALSE(c.read(pendingAuthReturnProvider).has_value())
      << c.read(pendingAuthReturnProvider)->toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RegistrationChurchJoinCaseTest,
    ::testing::Values(JoinCase{"Joined",
                               u"Grace Church"_s,
                               u"grace-church"_s,
                               true,
                               true,
                               ProfileSetupSubmitOutcome::successJoinedChurch,
                               {RegistrationOutcomeKind::joined, u"Grace Church"_s, u"grace-church"_s, true,
                                std::nullopt},
                               true},
                      JoinCase{"Refused",
                               u"Riverside Fellowship"_s,
                               u"riverside"_s,
                               true,
                               false,
                               ProfileSetupSubmitOutcome::successJoinFailed,
                               {RegistrationOutcomeKind::joinFailed, u"Riverside Fellowship"_s,
                                u"riverside"_s, true, ChurchJoinErrorReason::notPublic},
                               false},
                      JoinCase{"DocumentsStillToSign",
                               u"Grace Church"_s,
                               u"grace-church"_s,
                               false,
                               true,
                               ProfileSetupSubmitOutcome::successJoinPending,
                               {RegistrationOutcomeKind::joinPending, u"Grace Church"_s, u"grace-church"_s,
                                true, std::nullopt},
                               false}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace halvoren

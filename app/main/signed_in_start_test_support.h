// SignedInStart: the client as app/main starts it (runStartUp, so every override start-up makes and every boot
// step it runs) against the local test backend, with the demo member's session already stored, as a second
// start after a sign-in finds it. Tests of what the assembled client does, not what a piece does beside fakes:
// the container is the client's own, with only the platform's ports (`extra`) added.
//
//   SignedInStart client;                 // signed in to the demo workspace, its first lists on the way
//   client.container().read(chatsOtherWorkspacesUnreadProvider);
//   client.backend().postChatFile(…);     // as another member would
//   client.leaveAndComeBack();            // the window loses and regains focus
//
// The REST, content and realtime endpoints go to the backend through the process's override variables, which
// the start sets and the destructor clears. Tests only; real sockets and the real clock, so its users wait on
// conditions (spinUntil) and carry the realtime ctest label. UI thread.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/config/app_environment.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/platform/secure/secure_token_store.h"
#include "app/core/storage/media_cache/media_file_cache_providers.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/main/start_up.h"

#include "foundation/async/clock.h"
#include "foundation/async/fake_clock.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/http/url_origin.h"
#include "foundation/ports/fake_link_intake.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/testing/run_async.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/realtime_test_server.h"
#include "tests/support/test_backend.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace halvoren::testing {

// What a start finds on the device before the client runs. `data` fills the client's support folder (the
// database file with what an earlier run left in it); with `stayOnSplash` the start is not expected to reach
// the signed-in state (its local database cannot be used, or no session is stored), and SignedInStart's
// constructor returns at once; without `sessionStored` the device holds no tokens: a signed-out start.
struct DeviceAtStart {
  std::function<void(const QString& supportFolder)> data;
  bool stayOnSplash = false;
  bool sessionStored = true;
};

class SignedInStart {
 public:
  // `beforeStart` sees the backend before the client does (a realtime server that lets nobody connect yet).
  explicit SignedInStart(std::vector<foundation::Override> extra = {},
                         QString phone = TestBackend::demoPhone(),
                         std::function<void(TestBackend&)> beforeStart = {}, DeviceAtStart device = {}) {
    QStandardPaths::setTestModeEnabled(true);
    // The light theme, as the root view installs it for the client's widgets.
    setApplicationTheme(HalvorenTheme::light());
    if (!backend_.seed(QStringLiteral("demo")) || !backend_.start())
      throw std::runtime_error("the local backend did not start");
    if (beforeStart) beforeStart(backend_);
    backend_.clearHomeGates();
    qputenv("HALVOREN_API_BASE_URL", backend_.baseUrl().toUtf8());
    qputenv("HALVOREN_CDN_BASE_URL", backend_.baseUrl().toUtf8());
    qputenv("HALVOREN_REALTIME_URL", backend_.realtime().url().toUtf8());

    session_ = signInToBackend(backend_, *clock_, phone);
    const AuthTokens tokens{session_.accessToken, session_.refreshToken,
                            foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true),
                            foundation::DateTime::fromMillisecondsSinceEpoch(4102444800000, true)};
    auto storage = std::make_shared<foundation::FakeSecureStorage>();
    if (device.sessionStored)
      storage->entries.insert(
          QStringLiteral("auth.tokens.v2"),
          SecureTokenStore::encodeRecord(tokens, foundation::originOf(QUrl(backend_.baseUrl()))));

    if (device.data) device.data(supportFolder());
    StartUpPorts ports;
    ports.clock = clock_;
    ports.secureStorage = storage;
    ports.databaseOptions.supportDirectory = [d = supportFolder()] { return d; };
    ports.readPackageInfo = []() -> QCoro::Task<AppVersion> {
      co_return AppVersion{QStringLiteral("3.4.9"), QStringLiteral("349")};
    };
    transport_ = std::make_shared<foundation::QtHttpTransport>(*clock_);
    ports.transport = transport_;
    ports.links = std::make_shared<foundation::FakeLinkIntake>();
    ports.environment = AppEnvironment::prod;
    ports.realtimeCertificates = RealtimeTestServer::caCertificates();
    // The platform's: a window in front (until the test says otherwise) and a network that is up.
    std::shared_ptr<foundation::AppLifecycleSource> lifecycle = lifecycle_;
    std::shared_ptr<NetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
    // The media cache of this client alone: under the test mode's paths it would be the same folder for every
    // test process running beside it, each writing and clearing the others' files.
    ports.extraOverrides = {
        appLifecycleSourceProvider.overrideWithValue(lifecycle),
        networkInterfaceProbeProvider.overrideWithValue(probe),
        mediaCacheBaseDirectoryProvider.overrideWithValue(dir_.path() + QStringLiteral("/media"))};
    for (auto& o : extra) ports.extraOverrides.push_back(std::move(o));
    scope_ = foundation::testing::runAsync([&]() -> QCoro::Task<std::shared_ptr<StartUpScope>> {
      co_return co_await runStartUp(std::move(ports));
    });
    if (device.stayOnSplash) return;
    foundation::ProviderContainer* c = scope_->container.get();
    if (!foundation::testing::spinUntil(
            [c] { return c->read(authStateControllerProvider).kind() == AuthState::Kind::Authenticated; },
            std::chrono::seconds(20)))
      throw std::runtime_error("the stored session did not resolve against the local backend");
  }

  ~SignedInStart() {
    if (scope_) {
      // What the client asked of the backend is answered while its container lives: a reply that came after
      // would resume its caller on a container that is gone.
      const auto transport = transport_;
      foundation::testing::spinUntil(
          [transport] {
            foundation::testing::settleUi();
            return transport->exchangesInFlight() == 0;
          },
          std::chrono::seconds(10));
      finishStartUpScope(*scope_);
      scope_.reset();
    }
    qunsetenv("HALVOREN_API_BASE_URL");
    qunsetenv("HALVOREN_CDN_BASE_URL");
    qunsetenv("HALVOREN_REALTIME_URL");
    clearApplicationTheme();
  }

  SignedInStart(const SignedInStart&) = delete;
  SignedInStart& operator=(const SignedInStart&) = delete;

  foundation::ProviderContainer& container() { return *scope_->container; }
  TestBackend& backend() { return backend_; }
  // The member's own session over plain HTTP, for what they do from another device.
  const BackendSession& session() const { return session_; }
  foundation::Clock& clock() { return *clock_; }
  // The folder of the client's database file.
  QString supportFolder() const { return dir_.path() + QStringLiteral("/support"); }
  // The backend's own clock, on which a scripted fault's delay holds its reply until the test moves it.
  foundation::FakeClock& backendClock() { return backendClock_; }
  // Whether the client has nothing on its way to the backend, once what was answered has been taken in.
  bool idle() {
    foundation::testing::settleUi();
    return transport_->exchangesInFlight() == 0;
  }
  // The member leaves the client's window and comes back to it, as the platform reports it.
  void leaveAndComeBack() {
    lifecycle_->report(foundation::AppLifecycleState::inactive);
    foundation::ProviderContainer* c = scope_->container.get();
    foundation::testing::spinUntil([c] { return !c->read(appResumedProvider); }, std::chrono::seconds(5));
    lifecycle_->report(foundation::AppLifecycleState::resumed);
  }

 private:
  QTemporaryDir dir_;
  std::shared_ptr<foundation::Clock> clock_ = std::make_shared<foundation::SystemClock>();
  foundation::FakeClock backendClock_;
  TestBackend backend_{backendClock_};
  BackendSession session_;
  std::shared_ptr<foundation::FakeAppLifecycleSource> lifecycle_ =
      std::make_shared<foundation::FakeAppLifecycleSource>(foundation::AppLifecycleState::resumed);
  std::shared_ptr<foundation::QtHttpTransport> transport_;
  std::shared_ptr<StartUpScope> scope_;
};

}  // namespace halvoren::testing

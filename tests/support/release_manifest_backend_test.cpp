// ctest-label: realtime (loopback sockets and servers, on real time)
// The local backend's release manifest, read by the client's own update check over the content-delivery
// client the way a local run points it: the build's own version is up to date, an announced newer one is an
// update whose download address stays on this backend, a text that is no version is refused, and a
// withdrawn release leaves the channel without an entry.
#include "tests/support/backend/release_manifest_routes.h"
#include "tests/support/test_backend.h"

#include "app/core/api/api_providers.h"
#include "app/core/config/config_providers.h"
#include "app/core/update/update_providers.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/qt_http_transport.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;

class ReleaseManifestBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.start());
    qputenv("HALVOREN_CDN_BASE_URL", backend_.baseUrl().toUtf8());
  }
  void TearDown() override { qunsetenv("HALVOREN_CDN_BASE_URL"); }

  // A client of the build's own version that checks now, as "Check now" does.
  UpdateCheckResult check() {
    auto clock = std::make_shared<foundation::SystemClock>();
    foundation::ProviderContainer container(std::vector<foundation::Override>{
        appEnvironmentProvider.overrideWithValue(AppEnvironment(AppEnvironment::prod)),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        httpTransportProvider.overrideWithValue(std::static_pointer_cast<foundation::HttpTransport>(
            std::make_shared<foundation::QtHttpTransport>(*clock))),
        currentUpdateChannelProvider.overrideWithValue(
            std::optional<UpdateChannel>(UpdateChannel::linuxAppImage)),
        appVersionProvider.overrideWithValue(
            std::optional<AppVersion>(AppVersion{ReleaseManifestRoutes::builtVersion(), u"1"_s})),
    });
    return runTask(container.read(updateCheckControllerProvider.notifier())->check(true));
  }

  foundation::SystemClock clock_;
  TestBackend backend_{clock_};
};

TEST_F(ReleaseManifestBackendTest, TheClientSeesItsOwnVersionAnAnnouncedOneAndNone) {
  EXPECT_EQ(check().kind, UpdateCheckKind::upToDate) << "the manifest announces the build's own version";

  ASSERT_TRUE(backend_.releases().announce(u"99.0.0"_s));
  const UpdateCheckResult newer = check();
  ASSERT_EQ(newer.kind, UpdateCheckKind::available);
  ASSERT_TRUE(newer.release);
  EXPECT_EQ(newer.release->version, u"99.0.0"_s);
  EXPECT_TRUE(newer.release->url.toString().startsWith(backend_.baseUrl()))
      << "nothing points off the machine";

  EXPECT_FALSE(backend_.releases().announce(u"3.x"_s));
  EXPECT_EQ(backend_.releases().announced(), std::optional<QString>(u"99.0.0"_s))
      << "a refused text changes nothing";

  backend_.releases().withdraw();
  const UpdateCheckResult none = check();
  EXPECT_EQ(none.kind, UpdateCheckKind::unavailable);
  EXPECT_EQ(none.reason, std::optional<UpdateUnavailableReason>(UpdateUnavailableReason::channelMissing));
}

}  // namespace
}  // namespace halvoren::testing

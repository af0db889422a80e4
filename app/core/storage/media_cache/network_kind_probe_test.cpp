// ctest-label: realtime (the probe answers through the real event loop)
#include "app/core/storage/media_cache/network_kind_probe.h"

#include "app/core/storage/media_cache/fake_network_kind_probe.h"
#include "app/core/storage/media_cache/network_kind_providers.h"

#include "foundation/di/provider_container.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using foundation::testing::runAsync;
using foundation::testing::spinUntil;

TEST(NetworkKindTest, MobileWinsAndNothingIsOffline) {
  using C = ConnectionType;
  struct Case {
    QList<ConnectionType> connections;
    NetworkKind kind;
  };
  const Case cases[] = {
      {{}, NetworkKind::offline},
      {{C::none}, NetworkKind::offline},
      {{C::none, C::none}, NetworkKind::offline},
      {{C::wifi}, NetworkKind::wifi},
      {{C::ethernet}, NetworkKind::wifi},
      {{C::vpn, C::none}, NetworkKind::wifi},
      {{C::wifi, C::mobile}, NetworkKind::mobile},
  };
  for (const Case& c : cases) EXPECT_EQ(networkKindOf(c.connections), c.kind) << c.connections.size();
}

TEST(NetworkKindTest, TheProviderGivesTheCurrentKindThenChanges) {
  auto probe = std::make_shared<FakeNetworkKindProbe>(NetworkKind::mobile);
  foundation::ProviderContainer container(
      {networkKindProbeProvider.overrideWithValue(std::static_pointer_cast<NetworkKindProbe>(probe))});
  QList<NetworkKind> heard;
  auto sub = container.listen(
      networkKindProvider,
      [&](const auto&, const foundation::AsyncValue<NetworkKind>& v) {
        if (v.hasValue()) heard << *v.value();
      },
      true);
  ASSERT_TRUE(spinUntil([&] { return heard.size() == 1; }, 5s));
  probe->setKind(NetworkKind::offline);
  ASSERT_TRUE(spinUntil([&] { return heard.size() == 2; }, 5s));
  EXPECT_EQ(heard, (QList<NetworkKind>{NetworkKind::mobile, NetworkKind::offline}));
}

TEST(NetworkKindTest, TheSystemProbeNeverFails) {
  // Offscreen test machines usually have no backend: the probe then says Wi-Fi.
  QtNetworkKindProbe probe;
  const NetworkKind kind = runAsync([&]() { return probe.currentKind(); });
  EXPECT_TRUE(kind == NetworkKind::wifi || kind == NetworkKind::mobile || kind == NetworkKind::offline);
}

}  // namespace
}  // namespace halvoren

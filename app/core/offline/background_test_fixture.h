// Test fixture for the background sync services: a container on a FakeClock whose realtime socket state,
// reconnect counter, network adapter, foreground flag and user-channel publications the test drives.
// Tests only (include from *_test.cpp).
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/offline/fake_network_interface_probe.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/realtime/realtime_providers.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/realtime/centrifugo_publication_testing.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

class ResumedFlag : public foundation::StateNotifier<bool> {
 public:
  ResumedFlag() : StateNotifier(true) {}
  void set(bool resumed) { setState(resumed); }
};
inline const auto testResumedFlagProvider =
    foundation::NotifierProvider<ResumedFlag>::keepAlive(QStringLiteral("testResumedFlagProvider"));

// Which of two users is signed in (0 or 1); each has its own user channel.
class SignedInUser : public foundation::StateNotifier<int> {
 public:
  SignedInUser() : StateNotifier(0) {}
  void set(int user) { setState(user); }
};
inline const auto testSignedInUserProvider =
    foundation::NotifierProvider<SignedInUser>::keepAlive(QStringLiteral("testSignedInUserProvider"));

class BackgroundFixture : public ::testing::Test {
 protected:
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<FakeNetworkInterfaceProbe> probe = std::make_shared<FakeNetworkInterfaceProbe>();
  foundation::StreamController<CentrifugoConnectionState> socket;
  foundation::StreamController<foundation::CentrifugoPublication> userChannel;
  foundation::StreamController<foundation::CentrifugoPublication> otherUserChannel;
  std::unique_ptr<foundation::ProviderContainer> container;

  void SetUp() override { container = std::make_unique<foundation::ProviderContainer>(overrides()); }
  void TearDown() override { container.reset(); }

  virtual std::vector<foundation::Override> overrides() {
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    std::shared_ptr<NetworkInterfaceProbe> sharedProbe = probe;
    auto socketStream = socket.stream();
    auto userStream = userChannel.stream();
    auto otherUserStream = otherUserChannel.stream();
    return {
        foundation::clockProvider.overrideWithValue(sharedClock),
        networkInterfaceProbeProvider.overrideWithValue(sharedProbe),
        centrifugoConnectionStateProvider.overrideWith(
            [socketStream](foundation::Ref&) { return socketStream; }),
        reconnectSyncProvider.overrideWith(
            [](foundation::Ref&) { return std::make_shared<ReconnectSync>(); }),
        userChannelPublicationsProvider.overrideWith([userStream, otherUserStream](foundation::Ref& ref) {
          return ref.watch(testSignedInUserProvider) == 0 ? userStream : otherUserStream;
        }),
        appResumedProvider.overrideWith(
            [](foundation::Ref& ref) { return ref.watch(testResumedFlagProvider); }),
    };
  }

  // Each helper lets the event reach its listeners before returning.
  void setSocket(CentrifugoConnectionState state) {
    socket.add(state);
    settle();
  }
  void reportInterface(bool up) {
    probe->report(up);
    settle();
  }
  void reconnect() {
    auto counter = container->read(reconnectSyncProvider.notifier());
    counter->setState(counter->state() + 1);
    settle();
  }
  void setResumed(bool resumed) {
    container->read(testResumedFlagProvider.notifier())->set(resumed);
    settle();
  }
  void setSession(AuthState state) {
    container->read(authStateControllerProvider.notifier())->setState(std::move(state));
    settle();
  }
  void publish(const QByteArray& text) {
    userChannel.add(foundation::publicationOfText(text));
    settle();
  }
  void switchUser(int user) {
    container->read(testSignedInUserProvider.notifier())->set(user);
    settle();
  }
  void settle() { clock->advance(std::chrono::milliseconds(0)); }
  ConnectivityStatus connectivity() { return container->read(connectivityControllerProvider); }
};

}  // namespace halvoren::testing

// Test fixture of the sign-in features: the session fixture (real database, secure token store on fake
// storage, API client on a scripted transport, FakeClock for "now") plus a scripted device identity.
// Tests only (include from *_test.cpp).
//
//   class OtpTest : public SignInFixture {};
//   transport->enqueue(envelopeReply({{"tokens", tokensJson(u"acc"_s)}}));
//
// Replies are scripted without delays, so coroutines finish on the real event loop; timers use the FakeClock.
#pragma once

#include "app/core/platform/device_identity_service.h"
#include "app/core/session/session_test_support.h"

#include <stdexcept>

namespace halvoren::testing {

class FakeDeviceIdentityService : public DeviceIdentityService {
 public:
  QCoro::Task<DeviceIdentity> resolve() override {
    if (fails) throw std::runtime_error("install id unreadable");
    co_return DeviceIdentity(identity);
  }
  DeviceIdentity identity{QStringLiteral("install-1"), QStringLiteral("Desk"),
                          api::DeviceInfoPlatformEnum::DESKTOP, QStringLiteral("Debian 12")};
  bool fails = false;
};

// An access token whose subject is `userId` and whose active workspace is `workspaceId`.
inline foundation::Json tokensJson(qint64 userId = 1, qint64 workspaceId = 7, qint64 accessIn = 900,
                                   qint64 refreshIn = 2592000) {
  return {{"accessToken", jwtWithPayload({{"sub", userId}, {"activeWorkspace", workspaceId}}).toStdString()},
          {"refreshToken", "refresh-1"},
          {"accessExpiresIn", accessIn},
          {"refreshExpiresIn", refreshIn}};
}

class SignInFixture : public SessionFixture {
 protected:
  void SetUp() override { container = makeSignInContainer(); }

  std::unique_ptr<foundation::ProviderContainer> makeSignInContainer() {
    return makeContainer({deviceIdentityServiceProvider.overrideWith(
        [d = device](foundation::Ref&) -> std::shared_ptr<DeviceIdentityService> { return d; })});
  }

  std::shared_ptr<FakeDeviceIdentityService> device = std::make_shared<FakeDeviceIdentityService>();
};

}  // namespace halvoren::testing

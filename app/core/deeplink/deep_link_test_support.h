// Test support of the deep-link services: a navigator that records what it was asked to open, and a
// container with the fakes of every port the services use.
#pragma once

#include "app/core/auth/auth_state_controller.h"
#include "app/core/deeplink/deep_link_navigator.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/platform/secure/secure_storage_provider.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_secure_storage.h"
#include "foundation/ports/fake_url_launcher.h"

#include <QtCore/QStringList>

#include <memory>

namespace halvoren::testing {

class RecordingNavigator : public DeepLinkNavigator {
 public:
  QStringList calls;  // "go /h/ivan", "push …", "stack …"
  void go(const QString& location) override { calls << QStringLiteral("go ") + location; }
  void push(const QString& location) override { calls << QStringLiteral("push ") + location; }
  void openOnStack(const QString& location) override { calls << QStringLiteral("stack ") + location; }
};

struct DeepLinkWorld {
  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<RecordingNavigator> navigator = std::make_shared<RecordingNavigator>();
  std::shared_ptr<foundation::FakeUrlLauncher> launcher = std::make_shared<foundation::FakeUrlLauncher>();
  std::shared_ptr<foundation::FakeSecureStorage> storage = std::make_shared<foundation::FakeSecureStorage>();

  // A container whose session starts in `initial`, with `intake` as the system's link intake and `more`
  // overrides of the test's own.
  std::unique_ptr<foundation::ProviderContainer> container(
      AuthState initial, std::shared_ptr<foundation::LinkIntake> intake,
      std::vector<foundation::Override> more = {}) const {
    std::vector<foundation::Override> overrides = {
        initialAuthStateProvider.overrideWithValue(initial),
        foundation::clockProvider.overrideWithValue(std::static_pointer_cast<foundation::Clock>(clock)),
        deepLinkNavigatorProvider.overrideWithValue(std::static_pointer_cast<DeepLinkNavigator>(navigator)),
        secureStorageProvider.overrideWithValue(std::static_pointer_cast<foundation::SecureStorage>(storage)),
        deepLinkExternalLinksProvider.overrideWithValue(
            std::make_shared<ExternalLinks>(launcher, halvorenWebOrigin())),
    };
    if (intake) overrides.push_back(appLinksProvider.overrideWithValue(std::move(intake)));
    for (auto& o : more) overrides.push_back(std::move(o));
    return std::make_unique<foundation::ProviderContainer>(std::move(overrides));
  }
};

}  // namespace halvoren::testing

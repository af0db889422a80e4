// ctest-label: realtime (loopback sockets and servers, on real time)
// The privacy and process-notification controllers against the local test backend: a PATCH changes only the
// member it carries and the answer carries them all; a process switched off stays off on the next read; a
// process the user has no subscription for is refused with the code the screen maps.
#include "app/features/settings/application/process_subscriptions_controller.h"
#include "app/features/settings/application/user_privacy_controller.h"
#include "app/features/settings/data/process_notifications_exception.h"

#include "app/core/api/api_providers.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/http_client.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runTask;
using testing::TestBackend;

class SettingsPrivacyBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    client_ = testing::signInToBackend(backend_, realClock_, TestBackend::demoPhone()).client;
  }
  std::unique_ptr<foundation::ProviderContainer> container() const {
    return std::make_unique<foundation::ProviderContainer>(
        std::vector<foundation::Override>{apiClientProvider.overrideWithValue(client_)});
  }

  foundation::SystemClock realClock_;
  std::shared_ptr<foundation::FakeClock> clock_ = std::make_shared<foundation::FakeClock>();
  TestBackend backend_{*clock_};
  std::shared_ptr<foundation::HttpClient> client_;
};

TEST_F(SettingsPrivacyBackendTest, APrivacyChangeKeepsTheOtherSettingsAndLastsToTheNextOpening) {
  auto first = container();
  auto watch = first->listen(userPrivacyControllerProvider, [](const auto&...) {});
  const api::UserPrivacyResponse before = runTask(first->future(userPrivacyControllerProvider));
  auto controller = first->read(userPrivacyControllerProvider.notifier());
  runTask(controller->setBirthYearVisible(!before.birthYearVisible));
  runTask(controller->setPresenceVisibility(PresenceVisibility::nobody));

  auto second = container();
  auto again = second->listen(userPrivacyControllerProvider, [](const auto&...) {});
  api::UserPrivacyResponse expected = before;
  expected.birthYearVisible = !before.birthYearVisible;
  expected.presenceVisibility = u"NOBODY"_s;
  EXPECT_EQ(runTask(second->future(userPrivacyControllerProvider)), expected);
  EXPECT_EQ(*first->read(userPrivacyControllerProvider).valueOrNull(), expected);
}

TEST_F(SettingsPrivacyBackendTest, AProcessSwitchedOffStaysOffAndAnUnknownOneIsRefused) {
  auto first = container();
  auto watch = first->listen(processSubscriptionsControllerProvider, [](const auto&...) {});
  const auto list = runTask(first->future(processSubscriptionsControllerProvider));
  ASSERT_GE(list.size(), 2);
  ASSERT_FALSE(list[0].muted);
  auto controller = first->read(processSubscriptionsControllerProvider.notifier());
  runTask(controller->setMuted(list[0].processId, true));
  try {
    runTask(controller->setMuted(999999, true));
    ADD_FAILURE() << "an unknown process was accepted";
  } catch (const ProcessNotificationsException& e) {
    EXPECT_EQ(e.code(), u"WORKFLOW.PROCESS_NOT_FOUND"_s);
  }

  auto second = container();
  auto again = second->listen(processSubscriptionsControllerProvider, [](const auto&...) {});
  const auto reread = runTask(second->future(processSubscriptionsControllerProvider));
  ASSERT_EQ(reread.size(), list.size());
  EXPECT_TRUE(reread[0].muted);
  EXPECT_EQ(reread[1], list[1]);
}

}  // namespace
}  // namespace halvoren

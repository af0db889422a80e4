// The family controller: no request without a signed-in user, and the family replaced only by what the
// server accepted.
#include "app/features/family/application/my_family_controller.h"

#include "app/core/auth/current_user.h"
#include "app/features/family/data/family_exception.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

FakeReply familyOf(Json members) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"selfPersonId", 1}, {"members", members}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

class MyFamilyControllerTest : public ::testing::Test {
 protected:
  void build(std::optional<qint64> userId) {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto repository =
        std::make_shared<FamilyRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        familyRepositoryProvider.overrideWithValue(repository),
        currentUserIdProvider.overrideWithValue(userId),
    });
    subscription_ = container_->listen(myFamilyControllerProvider, [](const auto&, const auto&) {});
    foundation::testing::settleUi(clock_);
  }
  foundation::AsyncValue<MyFamily> value() const { return container_->read(myFamilyControllerProvider); }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription subscription_;
};

TEST_F(MyFamilyControllerTest, WithoutASignedInUserTheValueFailsAndTheServerIsNotAsked) {
  build(std::nullopt);
  ASSERT_TRUE(value().hasError());
  try {
    std::rethrow_exception(value().error());
  } catch (const FamilyException& e) {
    EXPECT_EQ(e.reason(), FamilyErrorReason::unauthorized);
    EXPECT_EQ(e.message(), u"No signed-in user"_s);
  }
  EXPECT_TRUE(transport_->requests().isEmpty());
}

TEST_F(MyFamilyControllerTest, AChangeReplacesTheFamilyOnlyWhenTheServerAcceptedIt) {
  const Json head{
      {"personId", 1}, {"role", "HEAD"}, {"hasAccount", true}, {"isSelf", true}, {"editableByMe", false}};
  transport_->enqueue(familyOf(Json::array({head})));
  build(101);
  ASSERT_TRUE(value().hasValue());
  EXPECT_EQ(value().valueOrNull()->members.size(), 1);

  auto controller = container_->read(myFamilyControllerProvider.notifier());
  transport_->enqueue(
      FakeReply::json(500, {{"success", false}, {"error", {{"code", "X"}, {"message", "no"}}}}));
  EXPECT_THROW(
      foundation::testing::runAsync([controller]() {
        return controller->addChild(ChildDetails{QDate(2020, 1, 1), u"A"_s, u"B"_s, {}, {}, u"MALE"_s});
      }),
      FamilyException);
  EXPECT_EQ(value().valueOrNull()->members.size(), 1) << "the family shown before stays";
  EXPECT_FALSE(value().isLoading());

  Json child{
      {"personId", 2}, {"role", "CHILD"}, {"hasAccount", false}, {"isSelf", false}, {"editableByMe", true}};
  transport_->enqueue(familyOf(Json::array({head, child})));
  foundation::testing::runAsync([controller]() { return controller->removeChild(9); });
  EXPECT_EQ(value().valueOrNull()->members.size(), 2) << "whatever the server answered";
}

}  // namespace
}  // namespace halvoren

// The donation providers over a scripted transport: the membership picks the member or the public
// operation (a failed check is a guest), and one QR member is asked once however many watch it.
#include "app/features/giving/application/donation_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/features/membership/application/church_membership_providers.h"

#include "foundation/async/error.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;

Json donationEnvelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

Json blockData() {
  return {{"disclaimer", "Voluntary."},
          {"purposes", Json::array()},
          {"methods", Json::array({{{"id", 3}, {"kind", "BANK"}}})}};
}

QCoro::Task<bool> membershipFails(foundation::Ref, QString) {
  throw foundation::StateError(u"offline"_s);
  co_return false;
}

class DonationProvidersTest : public testing::ApiClientFixture {
 protected:
  std::vector<foundation::Override> overrides(foundation::Override membership) {
    return {apiClientProvider.overrideWithValue(client), std::move(membership)};
  }
  QString lastPathAndQuery() const {
    const QUrl url = transport->requests().last().url;
    return url.path() + (url.hasQuery() ? u"?"_s + url.query() : QString());
  }
};

TEST_F(DonationProvidersTest, TheMembershipChoosesTheOperation) {
  struct Case {
    const char* name;
    foundation::Override membership;
    QString blockPath;
    QString qrPath;
  };
  const Case cases[] = {
      {"member", churchMembershipProvider.overrideWith([](foundation::Ref, QString) -> QCoro::Task<bool> {
         co_return true;
       }),
       u"/api/v1/workspaces/grace/donation"_s,
       u"/api/v1/workspaces/grace/donation/qr?methodId=3&amount=50000"_s},
      {"not a member",
       churchMembershipProvider.overrideWith(
           [](foundation::Ref, QString) -> QCoro::Task<bool> { co_return false; }),
       u"/api/v1/public/workspaces/grace/donation"_s,
       u"/api/v1/public/workspaces/grace/donation/qr?methodId=3&amount=50000"_s},
      {"check failed", churchMembershipProvider.overrideWith(membershipFails),
       u"/api/v1/public/workspaces/grace/donation"_s,
       u"/api/v1/public/workspaces/grace/donation/qr?methodId=3&amount=50000"_s},
  };
  for (const Case& c : cases) {
    foundation::ProviderContainer container(overrides(c.membership));
    transport->enqueue(FakeReply::json(200, donationEnvelope(blockData())));
    const std::optional<DonationBlock> block =
        foundation::testing::runTask(clock, container.future(donationBlockProvider(u"grace"_s)));
    ASSERT_TRUE(block) << c.name;
    EXPECT_EQ(block->methods.size(), 1) << c.name;
    EXPECT_EQ(lastPathAndQuery(), c.blockPath) << c.name;

    transport->enqueue(FakeReply::json(200, donationEnvelope({{"payload", "PAY"}, {"methodId", 3}})));
    const QString payload = foundation::testing::runTask(
        clock, container.future(donationQrPayloadProvider({u"grace"_s, std::nullopt, 3, 50'000})));
    EXPECT_EQ(payload, u"PAY"_s) << c.name;
    EXPECT_EQ(lastPathAndQuery(), c.qrPath) << c.name;
  }
}

TEST_F(DonationProvidersTest, EqualKeysShareOneRequestAndAnAbsentArgumentIsItsOwnKey) {
  EXPECT_EQ((DonationQrKey{u"grace"_s, 7, 3, std::nullopt}), (DonationQrKey{u"grace"_s, 7, 3, std::nullopt}));
  EXPECT_NE((DonationQrKey{u"grace"_s, 7, 3, std::nullopt}), (DonationQrKey{u"grace"_s, 7, 3, 0}));
  EXPECT_EQ(qHash(DonationQrKey{u"grace"_s, 7, 3, 100}), qHash(DonationQrKey{u"grace"_s, 7, 3, 100}));

  foundation::ProviderContainer container(overrides(churchMembershipProvider.overrideWith(
      [](foundation::Ref, QString) -> QCoro::Task<bool> { co_return true; })));
  transport->enqueue(FakeReply::json(200, donationEnvelope({{"payload", "ONE"}, {"methodId", 3}})));
  const DonationQrKey key{u"grace"_s, 7, 3, 100'000};
  auto first = container.listen(
      donationQrPayloadProvider(key), [](const auto&, const auto&) {}, true);
  auto second = container.listen(
      donationQrPayloadProvider(DonationQrKey{key}), [](const auto&, const auto&) {}, true);
  EXPECT_EQ(foundation::testing::runTask(clock, container.future(donationQrPayloadProvider(key))), u"ONE"_s);
  EXPECT_EQ(transport->requests().size(), 1);
}

}  // namespace
}  // namespace halvoren

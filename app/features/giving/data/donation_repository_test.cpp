// The donation block and QR payload against scripted replies: member and public paths, the QR query in the
// order purposeId, methodId, amount, and which replies give no block or fail the payload.
#include "app/features/giving/data/donation_repository.h"
#include "app/core/api/api_test_support.h"

#include "foundation/async/error.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::HttpErrorKind;
using foundation::Json;
using namespace Qt::StringLiterals;

Json meta() { return {{"requestId", "r1"}, {"timestamp", "2026-12-28T10:00:00Z"}}; }

Json envelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", meta()}};
}

Json graceBlock() {
  return {
      {"headline", "Give"},
      {"disclaimer", "Voluntary."},
      {"purposes", Json::array({{{"id", 7}, {"title", "Roof"}, {"purposeText", "Donation for the roof"}}})},
      {"methods", Json::array({{{"id", 3}, {"kind", "BANK"}, {"paymentLink", {{"url", "https://pay"}}}}})}};
}

class DonationRepositoryTest : public testing::ApiClientFixture {
 protected:
  std::optional<DonationBlock> block(const QString& slug, bool member) {
    DonationRepository repository(client);
    return foundation::testing::runAsync(clock, [&]() { return repository.fetchBlock(slug, member); });
  }
  // The payload, or the failure's message.
  QString payload(bool member, std::optional<qint64> purpose, std::optional<qint64> method,
                  std::optional<qint64> amount) {
    DonationRepository repository(client);
    try {
      return foundation::testing::runAsync(
          clock, [&]() { return repository.fetchQrPayload(u"grace"_s, member, purpose, method, amount); });
    } catch (const foundation::HttpException&) {
      return u"http failure"_s;
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
  }
  QString lastPathAndQuery() const {
    const QUrl url = transport->requests().last().url;
    return url.path(QUrl::FullyEncoded) +
           (url.hasQuery() ? u"?"_s + url.query(QUrl::FullyEncoded) : QString());
  }
};

TEST_F(DonationRepositoryTest, MembersAndGuestsAskTheirOwnPathsForTheBlock) {
  for (const bool member : {true, false}) {
    transport->enqueue(FakeReply::json(200, envelope(graceBlock())));
    const std::optional<DonationBlock> got = block(u"grace church"_s, member);
    ASSERT_TRUE(got) << member;
    EXPECT_EQ(got->headline, u"Give"_s);
    ASSERT_EQ(got->methods.size(), 1);
    EXPECT_EQ(got->methods[0].link->url, u"https://pay"_s);
    EXPECT_EQ(lastPathAndQuery(), member ? u"/api/v1/workspaces/grace%20church/donation"_s
                                         : u"/api/v1/public/workspaces/grace%20church/donation"_s);
  }
}

TEST_F(DonationRepositoryTest, AnyFailureOfTheBlockGivesNone) {
  Json noDisclaimer = graceBlock();
  noDisclaimer.erase("disclaimer");
  Json noMeta = envelope(graceBlock());
  noMeta.erase("meta");
  const FakeReply replies[] = {
      errorReply(404, "WORKSPACE.NOT_FOUND"),
      errorReply(500, "SERVER.ERROR"),
      FakeReply::fail(HttpErrorKind::connectionError),
      FakeReply::fail(HttpErrorKind::connectionTimeout),
      FakeReply::json(200, envelope(noDisclaimer)),
      FakeReply::json(200, noMeta),
      FakeReply::text(200, u""_s),
  };
  for (const FakeReply& reply : replies) {
    transport->enqueue(reply);
    EXPECT_EQ(block(u"grace"_s, true), std::nullopt);
  }
}

TEST_F(DonationRepositoryTest, QrQueryCarriesOnlyWhatIsGivenInItsOrder) {
  struct Case {
    bool member;
    std::optional<qint64> purpose, method, amount;
    QString expected;
  };
  const Case cases[] = {
      {true, {}, {}, {}, u"/api/v1/workspaces/grace/donation/qr"_s},
      {true, {}, {}, 50'000, u"/api/v1/workspaces/grace/donation/qr?amount=50000"_s},
      {true, 7, 3, 100'000'000'000,
       u"/api/v1/workspaces/grace/donation/qr?purposeId=7&methodId=3&amount=100000000000"_s},
      {false, 7, 3, {}, u"/api/v1/public/workspaces/grace/donation/qr?purposeId=7&methodId=3"_s},
      {false, {}, 3, 25'000, u"/api/v1/public/workspaces/grace/donation/qr?methodId=3&amount=25000"_s},
  };
  for (const Case& c : cases) {
    transport->enqueue(FakeReply::json(200, envelope({{"payload", "ST00012|Sum=1"}, {"methodId", 3}})));
    EXPECT_EQ(payload(c.member, c.purpose, c.method, c.amount), u"ST00012|Sum=1"_s);
    EXPECT_EQ(lastPathAndQuery(), c.expected);
  }
}

TEST_F(DonationRepositoryTest, AnEmptyPayloadFailsForMembersAndGuestsAlike) {
  for (const bool member : {true, false}) {
    transport->enqueue(FakeReply::json(200, envelope({{"payload", ""}, {"methodId", 3}})));
    EXPECT_EQ(payload(member, {}, 3, {}), u"Empty donation QR payload for grace"_s) << member;
    transport->enqueue(FakeReply::text(200, u""_s));
    EXPECT_EQ(payload(member, {}, 3, {}), u"Empty donation QR payload for grace"_s) << member;
  }
  transport->enqueue(errorReply(502, "SERVER.BAD_GATEWAY"));
  EXPECT_EQ(payload(true, {}, 3, {}), u"http failure"_s) << "client failures reach the provider as they are";
  transport->enqueue(FakeReply::json(200, envelope({{"methodId", 3}})));
  EXPECT_EQ(payload(false, {}, 3, {}), u"http failure"_s) << "a reply that does not decode is the client's";
}

}  // namespace
}  // namespace halvoren

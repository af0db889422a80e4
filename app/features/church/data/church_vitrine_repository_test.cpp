#include "app/features/church/data/church_vitrine_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;

Json envelope(const Json& data) {
  return {{"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

Json refusal(const char* code) {
  return {{"success", false},
          {"data", nullptr},
          {"error", {{"code", code}, {"message", "refused"}}},
          {"meta", {{"requestId", "r"}}}};
}

Json graceChurch() {
  return {
      {"id", 7},
      {"name", "Grace Church"},
      {"slug", "grace-church"},
      {"type", "RELIGIOUS"},
      {"kind", {{"label", "  Church  "}, {"icon", "church"}}},
      {"publicLogoUrl", "  "},
      {"avatarUrl", " ws/7/logo.png "},
      {"publicCoverColor", " #1a2B3c "},
      {"publicLogoColor", "#abc"},
      {"description", "Old text"},
      {"publicDescription", "   "},
      {"publicServiceTimes", {{{"day", "SUN"}, {"start", "10:00"}, {"end", "12:00"}, {"note", " main "}}}},
      {"legal", {{"legalKind", "NPO"}, {"legalName", "  "}}}};
}

class ChurchVitrineRepositoryTest : public ::testing::Test {
 protected:
  ChurchVitrineRepositoryTest() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      const QString path = r.url.path();
      paths_ << QString::fromLatin1(r.method) + u' ' + path;
      if (path.endsWith(u"/courses"_s)) return coursesReply_;
      if (path.endsWith(u"/forms"_s)) return formsReply_;
      return reply_;
    });
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repo_ =
        std::make_shared<ChurchVitrineRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
  }

  // The failure of fetching with the current reply; fails the test when the fetch succeeds.
  std::optional<ChurchVitrineException> failure() {
    try {
      foundation::testing::runTask(clock_, repo_->fetch(u"grace-church"_s));
    } catch (const ChurchVitrineException& e) {
      return e;
    }
    ADD_FAILURE() << "the fetch succeeded";
    return std::nullopt;
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  FakeReply reply_ = FakeReply::json(200, envelope(graceChurch()));
  FakeReply coursesReply_ = FakeReply::json(200, envelope(Json::array()));
  FakeReply formsReply_ = FakeReply::json(200, envelope(Json::array()));
  QStringList paths_;
  std::shared_ptr<ChurchVitrineRepository> repo_;
};

TEST_F(ChurchVitrineRepositoryTest, ThePublicWorkspaceBecomesAShowcaseCleanedOfBlanks) {
  const ChurchShowcase s = foundation::testing::runTask(clock_, repo_->fetch(u"grace-church"_s));
  EXPECT_EQ(paths_, (QStringList{u"GET /api/v1/public/workspaces/grace-church"_s,
                                 u"GET /api/v1/public/workspaces/grace-church/courses"_s,
                                 u"GET /api/v1/public/workspaces/grace-church/forms"_s}))
      << "one after another, the workspace first";
  EXPECT_EQ(s.id, 7);
  EXPECT_EQ(s.name, u"Grace Church"_s);
  EXPECT_TRUE(s.isChurch);
  EXPECT_EQ(s.kindLabel, std::optional<QString>(u"Church"_s));
  EXPECT_EQ(s.logoUrl, std::optional<QString>(u"ws/7/logo.png"_s)) << "a blank public logo falls back";
  EXPECT_EQ(s.coverColor, std::optional<quint32>(0x1A2B3C));
  EXPECT_EQ(s.logoColor, std::nullopt) << "three digits are no colour";
  EXPECT_EQ(s.description, std::optional<QString>(u"Old text"_s));
  ASSERT_EQ(s.serviceSlots.size(), 1);
  EXPECT_EQ(s.serviceSlots[0], (ServiceSlot{7, u"10:00"_s, u"12:00"_s, u" main "_s}));
  EXPECT_EQ(s.legal, std::nullopt) << "a legal block with only its kind is dropped";
  EXPECT_FALSE(s.askQuestionEnabled);
  EXPECT_TRUE(s.hasPublicSmallGroups);
  EXPECT_TRUE(s.hasDonationBlock);
}

TEST_F(ChurchVitrineRepositoryTest, FailuresAreNotFoundOnlyForAMissingChurch) {
  struct Case {
    const char* what;
    FakeReply reply;
    ChurchVitrineErrorReason reason;
    bool hasMessage;
  };
  Json badDay = graceChurch();
  badDay["publicServiceTimes"][0]["day"] = "SUNDAY";
  const Case cases[] = {
      {"404", FakeReply::json(404, refusal("WORKSPACE.NOT_FOUND")), ChurchVitrineErrorReason::notFound,
       false},
      {"500", FakeReply::json(500, refusal("INTERNAL")), ChurchVitrineErrorReason::unknown, true},
      {"403", FakeReply::json(403, refusal("WORKSPACE.NOT_PUBLIC")), ChurchVitrineErrorReason::unknown, true},
      {"undecodable", FakeReply::json(200, envelope(badDay)), ChurchVitrineErrorReason::unknown, true},
      {"not JSON", FakeReply::text(200, u"<html>"_s, u"text/html"_s), ChurchVitrineErrorReason::unknown,
       true},
      {"offline", FakeReply::fail(foundation::HttpErrorKind::connectionError, u"no route"_s),
       ChurchVitrineErrorReason::unknown, true},
  };
  for (const Case& c : cases) {
    reply_ = c.reply;
    const std::optional<ChurchVitrineException> e = failure();
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->reason(), c.reason) << c.what;
    EXPECT_EQ(e->detail().has_value(), c.hasMessage) << c.what;
  }
  reply_ = FakeReply::json(404, refusal("WORKSPACE.NOT_FOUND"));
  paths_.clear();
  EXPECT_EQ(QString::fromUtf8(failure()->what()),
            u"ChurchVitrineException(ChurchVitrineErrorReason.notFound, null)"_s);
  EXPECT_EQ(paths_, QStringList{u"GET /api/v1/public/workspaces/grace-church"_s})
      << "a missing church asks for no courses or forms";
}

TEST_F(ChurchVitrineRepositoryTest, AnEmptyWorkspaceReplyIsAnUnknownFailure) {
  reply_ = FakeReply::json(200, nullptr);
  const std::optional<ChurchVitrineException> e = failure();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->reason(), ChurchVitrineErrorReason::unknown);
  EXPECT_EQ(e->detail(), u"Empty response from getPublicWorkspace"_s);
}

TEST_F(ChurchVitrineRepositoryTest, CoursesAndFormsThatFailAreLeftOutWithoutFailingThePage) {
  const Json course = {{"id", 11}, {"title", "Alpha"}, {"isFree", true}, {"tags", Json::array({"Basics"})}};
  const Json form = {{"id", 21},
                     {"publicKey", "k"},
                     {"title", "Plan a visit"},
                     {"isSensitive", false},
                     {"registration", {{"state", "OPEN"}}}};
  struct Case {
    const char* what;
    FakeReply courses;
    FakeReply forms;
    qsizetype courseCount;
    qsizetype formCount;
  };
  const Case cases[] = {
      {"both load", FakeReply::json(200, envelope(Json::array({course}))),
       FakeReply::json(200, envelope(Json::array({form, form}))), 1, 2},
      {"courses fail", FakeReply::json(500, refusal("INTERNAL")),
       FakeReply::json(200, envelope(Json::array({form}))), 0, 1},
      {"forms undecodable", FakeReply::json(200, envelope(Json::array({course}))),
       FakeReply::json(200, envelope(Json::array({Json{{"id", "x"}}}))), 1, 0},
      {"both offline", FakeReply::fail(foundation::HttpErrorKind::connectionError, u"no route"_s),
       FakeReply::fail(foundation::HttpErrorKind::connectionError, u"no route"_s), 0, 0},
      {"forms not JSON", FakeReply::json(200, envelope(Json::array({course}))),
       FakeReply::text(200, u"<html>"_s, u"text/html"_s), 1, 0},
  };
  for (const Case& c : cases) {
    coursesReply_ = c.courses;
    formsReply_ = c.forms;
    const ChurchShowcase s = foundation::testing::runTask(clock_, repo_->fetch(u"grace-church"_s));
    EXPECT_EQ(s.courses.size(), c.courseCount) << c.what;
    EXPECT_EQ(s.forms.size(), c.formCount) << c.what;
    EXPECT_EQ(s.name, u"Grace Church"_s) << c.what;
  }
  coursesReply_ = FakeReply::json(200, envelope(Json::array({course})));
  formsReply_ = FakeReply::json(200, envelope(Json::array({form})));
  const ChurchShowcase s = foundation::testing::runTask(clock_, repo_->fetch(u"grace-church"_s));
  ASSERT_EQ(s.courses.size(), 1);
  EXPECT_EQ(s.courses[0].tags, QStringList{u"Basics"_s});
  ASSERT_EQ(s.forms.size(), 1);
  EXPECT_EQ(s.forms[0].id, 21);
  ASSERT_TRUE(s.forms[0].registration);
  EXPECT_TRUE(s.forms[0].registration->isOpen());
}

TEST(ShowcaseColorTest, OnlySixHexDigitsAfterAHashAreAColour) {
  const std::pair<const char*, std::optional<quint32>> cases[] = {
      {"#A0b1C2", 0xA0B1C2},       {"  #000000 ", 0x000000}, {"#abc", std::nullopt},
      {"#A0B1C2FF", std::nullopt}, {"A0B1C2", std::nullopt}, {"red", std::nullopt},
      {"#GGGGGG", std::nullopt},   {"", std::nullopt},
  };
  for (const auto& [text, colour] : cases)
    EXPECT_EQ(showcaseColorFrom(QString::fromLatin1(text)), colour) << text;
  EXPECT_EQ(showcaseColorFrom(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace halvoren

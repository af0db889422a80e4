// The family's REST calls against a scripted server: the request bodies key by key, the family read back with
// its dates as calendar dates, and each failure's reason.
#include "app/features/family/data/family_repository.h"

#include "app/features/family/data/family_exception.h"

#include "app/core/errors/failure_text.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/json/json.h"
#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

Json familyEnvelope(Json members = Json::array()) {
  return {{"success", true},
          {"data", {{"familyId", 9}, {"selfPersonId", 1}, {"members", members}}},
          {"error", nullptr},
          {"meta", {{"requestId", "r"}}}};
}

Json refusal(const char* code, const char* message) {
  return {{"success", false},
          {"data", nullptr},
          {"error", {{"code", code}, {"message", message}}},
          {"meta", {{"requestId", "r"}}}};
}

class FamilyRepositoryTest : public ::testing::Test {
 protected:
  FamilyRepositoryTest() {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    repository_ =
        std::make_shared<FamilyRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
  }
  Json sentBody(int index = -1) const {
    const auto& requests = transport_->requests();
    const auto& request = requests.at(index < 0 ? requests.size() - 1 : index);
    return request.body ? foundation::parseJson(*request.body) : Json();
  }
  static QStringList keysOf(const Json& object) {
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.append(QString::fromStdString(it.key()));
    return keys;
  }
  FamilyErrorReason reasonOf(FakeReply reply) {
    transport_->enqueue(std::move(reply));
    try {
      runAsync([r = repository_]() { return r->getMyFamily(); });
    } catch (const FamilyException& e) {
      lastMessage_ = e.message();
      lastCause_ = e.cause();
      return e.reason();
    }
    ADD_FAILURE() << "no failure";
    return FamilyErrorReason::unknown;
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::shared_ptr<FamilyRepository> repository_;
  std::optional<QString> lastMessage_;
  std::optional<foundation::HttpException> lastCause_;
};

TEST_F(FamilyRepositoryTest, AddSendsOnlyWhatIsPresentInTheKeyOrderAndTheDateAsLocalMidnight) {
  transport_->enqueue(FakeReply::json(200, familyEnvelope()));
  runAsync([r = repository_]() {
    return r->addChild(
        ChildDetails{QDate(2019, 5, 4), u"Tim"_s, u"Lee"_s, std::nullopt, std::nullopt, u"MALE"_s});
  });
  const auto& request = transport_->requests().last();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.url.path(), u"/api/v1/me/family/children"_s);
  const Json body = sentBody();
  EXPECT_EQ(keysOf(body), (QStringList{u"firstName"_s, u"lastName"_s, u"birthDate"_s, u"sex"_s}));
  EXPECT_EQ(body["birthDate"], "2019-05-04T00:00:00.000");
  EXPECT_EQ(body["sex"], "MALE");

  transport_->enqueue(FakeReply::json(200, familyEnvelope()));
  runAsync([r = repository_]() {
    return r->updateChild(
        77, ChildDetails{QDate(2019, 5, 4), u"Tim"_s, u"Lee"_s, u"Jo"_s, u"+79000000000"_s, u"FEMALE"_s});
  });
  EXPECT_EQ(transport_->requests().last().method, "PATCH");
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/me/family/children/77"_s);
  EXPECT_EQ(keysOf(sentBody()), (QStringList{u"firstName"_s, u"lastName"_s, u"middleName"_s, u"birthDate"_s,
                                             u"sex"_s, u"phone"_s}));
  EXPECT_FALSE(sentBody().contains("relationship"));

  transport_->enqueue(FakeReply::json(200, familyEnvelope()));
  runAsync([r = repository_]() { return r->removeChild(77); });
  EXPECT_EQ(transport_->requests().last().method, "DELETE");
  EXPECT_FALSE(transport_->requests().last().hasBody());
}

TEST_F(FamilyRepositoryTest, BirthDatesAreReadAsTheCalendarDatesTheServerWrote) {
  const Json base{{"role", "CHILD"}, {"hasAccount", false}, {"isSelf", false}, {"editableByMe", true}};
  Json members = Json::array();
  const std::vector<std::pair<std::string, QDate>> dates = {{"2016-03-12", QDate(2016, 3, 12)},
                                                            {"2016-03-12T00:00:00Z", QDate(2016, 3, 12)},
                                                            {"2016-03-12T23:30:00.000", QDate(2016, 3, 12)}};
  for (qsizetype i = 0; i < qsizetype(dates.size()); ++i) {
    Json m = base;
    m["personId"] = i + 10;
    m["birthDate"] = dates[i].first;
    members.push_back(m);
  }
  Json undated = base;
  undated["personId"] = 20;
  undated["role"] = "SOMETHING_NEW";
  members.push_back(undated);
  transport_->enqueue(FakeReply::json(200, familyEnvelope(members)));
  const MyFamily family = runAsync([r = repository_]() { return r->getMyFamily(); });
  ASSERT_EQ(family.members.size(), 4);
  for (qsizetype i = 0; i < qsizetype(dates.size()); ++i)
    EXPECT_EQ(family.members[i].birthDate, dates[i].second) << dates[i].first;
  EXPECT_EQ(family.members[3].birthDate, std::nullopt);
  EXPECT_EQ(family.members[3].role, u"SOMETHING_NEW"_s);
  EXPECT_EQ(family.familyId, 9);
}

TEST_F(FamilyRepositoryTest, FailuresBecomeTheReasonOfTheirStatusAndCode) {
  struct Case {
    FakeReply reply;
    FamilyErrorReason reason;
    std::optional<QString> message;
  };
  std::vector<Case> cases;
  cases.push_back({FakeReply::json(401, refusal("PEOPLE.CHILD_NOT_EDITABLE", "Sign in")),
                   FamilyErrorReason::unauthorized, u"Sign in"_s});
  cases.push_back({FakeReply::json(400, refusal("WORKSPACE.NOT_SELECTED", "No workspace")),
                   FamilyErrorReason::noWorkspace, u"No workspace"_s});
  cases.push_back({FakeReply::json(400, refusal("USER.NO_WORKSPACE", "Join a church")),
                   FamilyErrorReason::noWorkspace, u"Join a church"_s});
  cases.push_back({FakeReply::json(403, refusal("PEOPLE.CHILD_NOT_EDITABLE", "Not yours")),
                   FamilyErrorReason::notEditable, u"Not yours"_s});
  cases.push_back(
      {FakeReply::json(500, refusal("SERVER.ERROR", "Boom")), FamilyErrorReason::unknown, u"Boom"_s});
  cases.push_back(
      {FakeReply::json(200, Json()), FamilyErrorReason::unknown, u"Empty response from MyFamily"_s});
  for (Case& c : cases) {
    SCOPED_TRACE(toString(c.reason).toStdString());
    EXPECT_EQ(reasonOf(std::move(c.reply)), c.reason);
    EXPECT_EQ(lastMessage_, c.message);
  }
  EXPECT_EQ(reasonOf(FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s)),
            FamilyErrorReason::unknown);
  EXPECT_EQ(lastMessage_, std::nullopt) << "the transport's words never reach a screen";
  EXPECT_TRUE(failedWithoutReply(lastCause_));
}

TEST(FamilyExceptionTest, ItsTextNamesTheReasonAndTheMessage) {
  EXPECT_STREQ(FamilyException(FamilyErrorReason::noWorkspace, u"Join"_s).what(),
               "FamilyException(FamilyErrorReason.noWorkspace): Join");
  EXPECT_STREQ(FamilyException(FamilyErrorReason::unknown, std::nullopt).what(),
               "FamilyException(FamilyErrorReason.unknown): ");
}

}  // namespace
}  // namespace halvoren

// The process-notification repository: a list reply without a body is an empty list, a change without one
// fails, and every HTTP failure becomes the section's one error with the server's code and message or, with
// no reply, the client's own message.
#include "app/features/settings/data/process_notifications_repository.h"
#include "app/features/settings/data/process_notifications_exception.h"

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
using namespace Qt::StringLiterals;

class ProcessNotificationsRepositoryTest : public ::testing::Test {
 protected:
  std::shared_ptr<ProcessNotificationsRepository> repository() {
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    return std::make_shared<ProcessNotificationsRepository>(std::make_shared<api::WorkflowNotificationsApi>(
        std::make_shared<foundation::HttpClient>(base, transport_)));
  }
  ProcessNotificationsException failureOf(FakeReply reply) {
    transport_->enqueue(std::move(reply));
    try {
      foundation::testing::runAsync(clock_, [r = repository()] { return r->setMuted(7, true); });
    } catch (const ProcessNotificationsException& e) {
      return e;
    }
    ADD_FAILURE() << "no ProcessNotificationsException";
    return ProcessNotificationsException(std::nullopt, std::nullopt);
  }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
};

TEST_F(ProcessNotificationsRepositoryTest, ReadsTheListAndTakesAMissingBodyForAnEmptyOne) {
  transport_->enqueue(
      FakeReply::json(200, {{"success", true},
                            {"data", Json::array({{{"processId", 3},
                                                   {"processName", "Welcome"},
                                                   {"muted", false},
                                                   {"firstNotifiedAt", "2025-03-05T10:00:00Z"}}})},
                            {"error", nullptr},
                            {"meta", {{"requestId", "r"}}}}));
  const auto list =
      foundation::testing::runAsync(clock_, [r = repository()] { return r->listSubscriptions(); });
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].processName, u"Welcome"_s);

  transport_->enqueue(FakeReply::bytes(200, QByteArray()));
  EXPECT_TRUE(
      foundation::testing::runAsync(clock_, [r = repository()] { return r->listSubscriptions(); }).isEmpty());
}

TEST_F(ProcessNotificationsRepositoryTest, MapsEveryFailureToTheSectionsError) {
  struct Case {
    const char* what;
    FakeReply reply;
    std::optional<QString> code;
    std::optional<QString> message;
    QString text;
  };
  const Case cases[] = {
      {"code and message",
       FakeReply::json(404, {{"success", false},
                             {"error", {{"code", "WORKFLOW.PROCESS_NOT_FOUND"}, {"message", "Gone"}}}}),
       u"WORKFLOW.PROCESS_NOT_FOUND"_s, u"Gone"_s,
       u"ProcessNotificationsException(WORKFLOW.PROCESS_NOT_FOUND): Gone"_s},
      {"code only", FakeReply::json(500, {{"success", false}, {"error", {{"code", "X.Y"}}}}), u"X.Y"_s,
       std::nullopt, u"ProcessNotificationsException(X.Y): "_s},
      {"a body that is no envelope", FakeReply::text(502, u"Bad gateway"_s), std::nullopt, std::nullopt,
       u"ProcessNotificationsException(null): "_s},
      {"no reply", FakeReply::fail(foundation::HttpErrorKind::connectionError, u"offline"_s), std::nullopt,
       u"offline"_s, u"ProcessNotificationsException(null): offline"_s},
      {"no envelope after the change", FakeReply::bytes(200, QByteArray()), std::nullopt,
       u"Empty response from updateMyProcessSubscription"_s,
       u"ProcessNotificationsException(null): Empty response from updateMyProcessSubscription"_s},
  };
  for (const Case& c : cases) {
    const ProcessNotificationsException e = failureOf(c.reply);
    EXPECT_EQ(e.code(), c.code) << c.what;
    if (c.message) {
      ASSERT_TRUE(e.serverMessage()) << c.what;
      EXPECT_TRUE(e.serverMessage()->contains(*c.message)) << c.what;
      EXPECT_TRUE(e.toString().startsWith(c.text.left(c.text.size() - c.message->size()))) << c.what;
    } else {
      EXPECT_EQ(e.serverMessage(), std::nullopt) << c.what;
      EXPECT_EQ(e.toString(), c.text) << c.what;
    }
  }
}

}  // namespace
}  // namespace halvoren

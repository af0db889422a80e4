// The forms repositories over a scripted server: what a submission sends (answers, or one entry per
// attendee, and the parental consent), a submission whose reply cannot be read counts as sent and is sent
// once, paging, empty replies, and suggestions that fail quietly.
#include "app/features/forms/data/forms_repository.h"
#include "app/features/forms/data/city_suggest_repository.h"
#include "app/features/forms/data/public_forms_repository.h"

#include "foundation/testing/run_async.h"
#include "halvoren_api/api/da_data_suggest_api.h"
#include "halvoren_api/api/forms_api.h"
#include "halvoren_api/api/forms_public_api.h"
#include "halvoren_api/src/api/api_testing.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;

Json storedSubmission() {
  return {{"id", 70},
          {"formId", 5},
          {"formVersionNo", 1},
          {"personId", 3},
          {"status", "NEW"},
          {"answers", {{"name", "Anna"}}},
          {"createdAt", "2027-01-01T10:00:00Z"},
          {"updatedAt", "2027-01-01T10:00:00Z"}};
}

Json submissionItem(int id) {
  return {{"id", id},
          {"formId", 5},
          {"formTitle", "Camp"},
          {"formVersionNo", 1},
          {"personId", 3},
          {"status", "DONE"},
          {"answers", {{"n", id}}},
          {"createdAt", "2027-01-01T10:00:00Z"},
          {"updatedAt", "2027-01-01T10:00:00Z"}};
}

class FormsRepositoryTest : public api::testing::ApiTest {
 protected:
  FormsRepository forms{std::make_shared<api::FormsApi>(client)};

  Json sentBody() const { return foundation::parseJson(lastRequest().body.value_or(QByteArray())); }

  template <typename T>
  FormsErrorReason reasonOf(QCoro::Task<T> task) {
    try {
      runTask(clock, std::move(task));
    } catch (const FormsException& e) {
      return e.reason();
    }
    ADD_FAILURE() << "no FormsException";
    return FormsErrorReason::unknown;
  }
};

TEST_F(FormsRepositoryTest, ASubmissionSendsAnswersOrOneEntryPerAttendee) {
  FormAnswers answers;
  answers.insert(u"name"_s, Json("Anna"));
  answers.insert(u"guests"_s, Json(2));

  transport->enqueue(FakeReply::json(200, envelope(storedSubmission())));
  runTask(clock, forms.submit(5, answers, QList<FormSubmitAttendee>{}));
  EXPECT_EQ(lastRequest().url.path(), u"/api/v1/forms/5/submissions"_s);
  EXPECT_EQ(sentBody().dump(), R"({"answers":{"name":"Anna","guests":2}})") << "an empty attendee list";

  transport->enqueue(FakeReply::json(200, envelope(storedSubmission())));
  runTask(clock, forms.submit(5, answers, QList<FormSubmitAttendee>{{answers, 3}, {answers, 12}},
                              FormParentalConsent{u"abc"_s, u"1.2"_s}));
  const Json family = sentBody();
  EXPECT_FALSE(family.contains("answers")) << "an attendee submission omits the top-level answers";
  ASSERT_EQ(family["attendees"].size(), 2u);
  EXPECT_EQ(family["attendees"][1].dump(), R"({"personId":12,"answers":{"name":"Anna","guests":2}})");
  EXPECT_EQ(family["parentalConsent"].dump(), R"({"version":"1.2","hash":"abc"})");
}

TEST_F(FormsRepositoryTest, AStoredSubmissionWithAnUnreadableReplyCountsAsSentOnce) {
  Json broken = storedSubmission();
  broken.erase("createdAt");
  broken["personId"] = "3";
  transport->enqueue(FakeReply::json(200, envelope(broken)));
  EXPECT_NO_THROW(runTask(clock, forms.submit(5, FormAnswers())));
  EXPECT_EQ(transport->requests().size(), 1) << "nothing sent again";

  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_NO_THROW(runTask(clock, forms.submit(5, FormAnswers()))) << "an empty reply is not read either";

  transport->enqueue(FakeReply::text(502, u"<html>bad gateway</html>"_s, u"text/html"_s));
  EXPECT_EQ(reasonOf(forms.submit(5, FormAnswers())), FormsErrorReason::unknown) << "a refusal is still one";
  transport->enqueue(
      FakeReply::json(409, {{"success", false},
                            {"data", nullptr},
                            {"error", {{"code", "EVENTS.SESSION_FULL"}, {"message", "full"}}}}));
  EXPECT_EQ(reasonOf(forms.submit(5, FormAnswers())), FormsErrorReason::contextOptionUnavailable);
  EXPECT_EQ(transport->requests().size(), 4);
}

// A second press after no reply (or after a server failure) names the first send, so the backend stores the
// submission once; a decided reply, or other answers, is a new attempt with a new key.
TEST_F(FormsRepositoryTest, ASubmissionKeepsItsIdempotencyKeyAcrossRetriesOfOneAttempt) {
  FormAnswers anna;
  anna.insert(u"name"_s, Json("Anna"));
  FormAnswers anya;
  anya.insert(u"name"_s, Json("Anya"));
  const auto keyOfLast = [&] {
    return lastRequest().headers.value(u"Idempotency-Key"_s).value_or(QString());
  };
  const auto send = [&](FakeReply reply, const FormAnswers& answers) {
    transport->enqueue(std::move(reply));
    try {
      runTask(clock, forms.submit(5, answers));
    } catch (const FormsException&) {
    }
    return keyOfLast();
  };
  const QString first = send(FakeReply::fail(foundation::HttpErrorKind::receiveTimeout), anna);
  EXPECT_FALSE(first.isEmpty()) << "a submission always carries a key";
  EXPECT_EQ(send(FakeReply::fail(foundation::HttpErrorKind::connectionError), anna), first);
  EXPECT_EQ(send(FakeReply::text(502, u"bad gateway"_s, u"text/plain"_s), anna), first);
  EXPECT_EQ(send(FakeReply::json(200, envelope(storedSubmission())), anna), first) << "stored once";
  const QString next = send(FakeReply::json(200, envelope(storedSubmission())), anna);
  EXPECT_NE(next, first) << "after a success the same answers are a new submission";
  EXPECT_NE(send(FakeReply::fail(foundation::HttpErrorKind::receiveTimeout), anya), next) << "other answers";
}

TEST_F(FormsRepositoryTest, FillViewsListsAndPages) {
  transport->enqueue(FakeReply::bytes(200, {}));
  try {
    runTask(clock, forms.fetchFillView(5));
    ADD_FAILURE() << "an empty fill view was accepted";
  } catch (const FormsException& e) {
    EXPECT_EQ(e.reason(), FormsErrorReason::unknown);
    EXPECT_EQ(e.message(), u"Empty response from getFormFillView"_s);
    EXPECT_FALSE(e.cause().has_value());
  }
  transport->enqueue(FakeReply::bytes(200, {}));
  EXPECT_TRUE(runTask(clock, forms.listAvailable()).isEmpty());

  const auto pageReply = [this](int page, int total, int count) {
    Json items = Json::array();
    for (int i = 0; i < count; ++i) items.push_back(submissionItem(page * 20 + i));
    Json body = envelope(items);
    body["pagination"] = {{"page", page}, {"size", 20}, {"totalElements", 45}, {"totalPages", total}};
    transport->enqueue(FakeReply::json(200, body));
  };
  pageReply(1, 3, 20);
  const MyFormSubmissionsPage middle = runTask(clock, forms.fetchMySubmissions(1));
  EXPECT_TRUE(middle.hasMore);
  EXPECT_EQ(middle.items.size(), 20);
  EXPECT_EQ(lastRequest().url.query(), u"page=1&size=20"_s);
  pageReply(2, 3, 5);
  const MyFormSubmissionsPage last = runTask(clock, forms.fetchMySubmissions(2));
  EXPECT_FALSE(last.hasMore);
  EXPECT_EQ(last.page, 2);
  transport->enqueue(FakeReply::bytes(200, {}));
  const MyFormSubmissionsPage empty = runTask(clock, forms.fetchMySubmissions(4));
  EXPECT_FALSE(empty.hasMore);
  EXPECT_EQ(empty.page, 4) << "the requested page echoed";
}

class PublicFormsRepositoryTest : public api::testing::ApiTest {
 protected:
  PublicFormsRepository forms{std::make_shared<api::FormsPublicApi>(client)};
  CitySuggestRepository cities{std::make_shared<api::DaDataSuggestApi>(client)};
};

TEST_F(PublicFormsRepositoryTest, APublicFormKeepsWhatTheFlowNeedsBeforeSignIn) {
  transport->enqueue(FakeReply::json(
      200, envelope({{"id", 22},
                     {"publicKey", "retreat"},
                     {"title", "Retreat"},
                     {"isSensitive", false},
                     {"bannerUrl", "/b.png"},
                     {"fields", Json::array({{{"key", "a"}, {"type", "text"}, {"label", "A"}}})},
                     {"fieldOptions", {{"a", Json::array()}}}})));
  const PublicFormView view = runTask(clock, forms.fetchPublicForm(u"grace church"_s, 22));
  EXPECT_EQ(lastRequest().url.toEncoded(),
            "https://api.example.com/api/v1/public/workspaces/grace%20church/forms/22");
  EXPECT_EQ(view, (PublicFormView{u"Retreat"_s, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                  u"/b.png"_s}));
}

TEST_F(PublicFormsRepositoryTest, SuggestionsAskOnlyFromThreeLettersAndFailQuietly) {
  EXPECT_TRUE(runTask(clock, cities.suggest(u"  ka  "_s)).isEmpty());
  EXPECT_TRUE(transport->requests().isEmpty()) << "no request below three letters";

  transport->enqueue(FakeReply::json(
      200, envelope({{"suggestions",
                      Json::array({{{"value", "г Казань"}, {"city", "Казань"}, {"region", "  "}}})}})));
  const QList<FormCityAnswer> found = runTask(clock, cities.suggest(u" kaz "_s));
  EXPECT_EQ(foundation::parseJson(lastRequest().body.value_or(QByteArray())).dump(),
            R"({"query":"kaz","count":8})");
  ASSERT_EQ(found.size(), 1);
  EXPECT_FALSE(found[0].region.has_value());

  transport->enqueue(FakeReply::json(500, {{"success", false}}));
  EXPECT_TRUE(runTask(clock, cities.suggest(u"kaz"_s)).isEmpty());
  transport->enqueue(FakeReply::json(200, envelope({{"nothing", true}})));
  EXPECT_TRUE(runTask(clock, cities.suggest(u"kaz"_s)).isEmpty()) << "an unreadable reply";
  transport->enqueue(FakeReply::fail(foundation::HttpErrorKind::receiveTimeout));
  EXPECT_TRUE(runTask(clock, cities.suggest(u"kaz"_s)).isEmpty());
}

}  // namespace
}  // namespace halvoren

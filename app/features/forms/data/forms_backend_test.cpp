// ctest-label: realtime (loopback sockets and servers, on real time)
// The forms repositories against the local test backend: the forms open to the demo member, a fill view
// with its options and seats, a submission and the history it lands in, the refusals the server gives
// (gone, closed, seats, answers, consent), a public form read without signing in and city suggestions.
#include "app/features/forms/data/city_suggest_repository.h"
#include "app/features/forms/data/forms_repository.h"
#include "app/features/forms/data/public_forms_repository.h"

#include "foundation/async/fake_clock.h"
#include "foundation/http/qt_http_transport.h"
#include "halvoren_api/api/da_data_suggest_api.h"
#include "halvoren_api/api/forms_api.h"
#include "halvoren_api/api/forms_public_api.h"
#include "halvoren_api/api/my_family_api.h"
#include "halvoren_api/api/workspace_join_documents_api.h"
#include "tests/support/backend_session_testing.h"
#include "tests/support/test_backend.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using foundation::testing::runTask;
using namespace Qt::StringLiterals;

constexpr qint64 kVisitForm = 21;        // public, open
constexpr qint64 kBaptismForm = 23;      // public, registration not yet open
constexpr qint64 kConferenceForm = 24;   // members only, seminar seats
constexpr qint64 kPrayerForm = 26;       // already submitted by the demo member
constexpr qint64 kKidsCampForm = 29;     // family attendees, shifts with seats
constexpr qint64 kRiversideForm = 31;    // another workspace
constexpr qint64 kClosedForm = 32;       // closed, 24 old submissions
constexpr qint64 kCampConsentForm = 78;  // the youth camp's consent, already given

template <typename T>
FormsErrorReason formsReasonOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (const FormsException& e) {
    return e.reason();
  }
  ADD_FAILURE() << "no FormsException";
  return FormsErrorReason::unknown;
}

FormAnswers answersOf(const Json& object) {
  FormAnswers answers;
  for (auto it = object.begin(); it != object.end(); ++it)
    answers.insert(QString::fromStdString(it.key()), *it);
  return answers;
}

class FormsBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend_.seed(u"demo"_s));
    ASSERT_TRUE(backend_.start());
    session_ = testing::signInToBackend(backend_, realClock_, testing::TestBackend::demoPhone());
    forms_ = std::make_shared<FormsRepository>(std::make_shared<api::FormsApi>(session_.client));
    cities_ =
        std::make_shared<CitySuggestRepository>(std::make_shared<api::DaDataSuggestApi>(session_.client));
    auto anonymous =
        std::make_shared<foundation::HttpClient>(foundation::BaseOptions{.baseUrl = backend_.baseUrl()},
                                                 std::make_shared<foundation::QtHttpTransport>(realClock_));
    public_ = std::make_shared<PublicFormsRepository>(std::make_shared<api::FormsPublicApi>(anonymous));
  }

  qint64 submissionsOf(qint64 formId) const {
    const std::optional<Json> state = backend_.inspect(u"forms"_s);
    if (!state) return -1;
    for (const Json& f : (*state)["forms"])
      if (f["id"] == formId) return f["submissions"].get<qint64>();
    return -1;
  }

  foundation::FakeClock clock_{foundation::DateTime::utc(2027, 1, 10, 9)};
  foundation::SystemClock realClock_;
  testing::TestBackend backend_{clock_};
  testing::BackendSession session_;
  std::shared_ptr<FormsRepository> forms_;
  std::shared_ptr<CitySuggestRepository> cities_;
  std::shared_ptr<PublicFormsRepository> public_;
};

TEST_F(FormsBackendTest, TheMemberSeesTheWorkspacesOpenFormsAndWhatWasSent) {
  const QList<AvailableForm> open = runTask(forms_->listAvailable());
  QList<qint64> ids;
  for (const AvailableForm& f : open) ids.append(f.id);
  EXPECT_TRUE(ids.contains(kConferenceForm));
  EXPECT_FALSE(ids.contains(kRiversideForm)) << "another workspace's form";
  EXPECT_FALSE(ids.contains(kClosedForm)) << "a closed form";
  EXPECT_GE(open.size(), 10);
  for (const AvailableForm& f : open) {
    EXPECT_EQ(f.mySubmission.has_value(), f.id == kPrayerForm || f.id == kCampConsentForm) << f.id;
  }

  const FormFill prayer = runTask(forms_->fetchFillView(kPrayerForm));
  EXPECT_TRUE(prayer.mySubmission.has_value());

  const FormFill conference = runTask(forms_->fetchFillView(kConferenceForm));
  EXPECT_EQ(conference.attendeeScope, u"ANYONE"_s);
  EXPECT_TRUE(conference.allowsFamilyAttendees());
  EXPECT_FALSE(conference.hasBlockedRequiredField());
  ASSERT_EQ(conference.optionsFor(u"seminar"_s).size(), 3);
  const FormFieldOptionView full = conference.optionsFor(u"seminar"_s).at(2);
  EXPECT_FALSE(full.available);
  EXPECT_EQ(full.seatsLeft, 0);
  EXPECT_TRUE(full.unavailableReason.has_value());
  EXPECT_EQ(conference.optionsFor(u"seminar"_s).at(0).seatsLeft, 29);
  EXPECT_FALSE(conference.prefillAnswers().isEmpty()) << "the name comes from the profile";
}

TEST_F(FormsBackendTest, ASubmissionIsStoredOnceAndShowsInTheHistory) {
  const MyFormSubmissionsPage before = runTask(forms_->fetchMySubmissions(0));
  EXPECT_EQ(before.items.size(), FormsRepository::pageSize);
  EXPECT_TRUE(before.hasMore);
  const MyFormSubmissionsPage second = runTask(forms_->fetchMySubmissions(1));
  EXPECT_EQ(second.items.size(), 6);
  EXPECT_FALSE(second.hasMore);
  EXPECT_EQ(second.page, 1);

  runTask(forms_->submit(
      kConferenceForm,
      answersOf(
          {{"name", "Demo User"}, {"seminar", "604"}, {"city", {{"value", "Kazan"}}}, {"rules", true}})));
  EXPECT_EQ(submissionsOf(kConferenceForm), 1);
  const FormFill after = runTask(forms_->fetchFillView(kConferenceForm));
  EXPECT_TRUE(after.mySubmission.has_value());
  EXPECT_EQ(after.optionsFor(u"seminar"_s).at(0).seatsLeft, 28);
  const MyFormSubmissionsPage newest = runTask(forms_->fetchMySubmissions(0));
  ASSERT_FALSE(newest.items.isEmpty());
  EXPECT_EQ(newest.items.first().status, u"NEW"_s);
  EXPECT_EQ(newest.items.first().answers.find(u"seminar"_s)->get<std::string>(), "604");
}

TEST_F(FormsBackendTest, RefusalsCarryTheirReasons) {
  const FormAnswers conference =
      answersOf({{"name", "Demo"}, {"seminar", "615"}, {"rules", true}});  // the full workshop
  const struct {
    const char* what;
    QCoro::Task<> (*call)(FormsRepository&, const FormAnswers&);
    FormsErrorReason reason;
  } cases[] = {
      {"another workspace's form",
       [](FormsRepository& r, const FormAnswers& a) { return r.submit(kRiversideForm, a); },
       FormsErrorReason::notFound},
      {"a closed form", [](FormsRepository& r, const FormAnswers& a) { return r.submit(kClosedForm, a); },
       FormsErrorReason::notPublished},
      {"registration not open",
       [](FormsRepository& r, const FormAnswers& a) { return r.submit(kBaptismForm, a); },
       FormsErrorReason::registrationClosed},
      {"a full session",
       [](FormsRepository& r, const FormAnswers& a) { return r.submit(kConferenceForm, a); },
       FormsErrorReason::contextOptionUnavailable},
      {"a required answer missing",
       [](FormsRepository& r, const FormAnswers&) { return r.submit(kVisitForm, FormAnswers()); },
       FormsErrorReason::answersInvalid},
      {"a file that is no confirmed upload of the member's",
       [](FormsRepository& r, const FormAnswers&) {
         return r.submit(27, answersOf({{"fullName", "Demo"},
                                        {"birthDate", "1990-01-01"},
                                        {"certificate", {999}},
                                        {"covenant", true}}));
       },
       FormsErrorReason::answersInvalid},
  };
  for (const auto& c : cases) EXPECT_EQ(formsReasonOf(c.call(*forms_, conference)), c.reason) << c.what;
  EXPECT_EQ(formsReasonOf(forms_->fetchFillView(kRiversideForm)), FormsErrorReason::notFound);
  EXPECT_EQ(formsReasonOf(forms_->fetchFillView(kClosedForm)), FormsErrorReason::notPublished);

  EXPECT_EQ(submissionsOf(kConferenceForm), 0) << "nothing refused was stored";
}

TEST_F(FormsBackendTest, AFamilySubmissionNeedsTheCurrentConsentAndStoresOneEntryPerAttendee) {
  const api::MyFamilyResponse family = runTask(api::MyFamilyApi(session_.client).getMyFamily()).data->data;
  const qint64 child = family.members.value(1).personId;
  const QList<api::JoinDocumentResponse> documents =
      runTask(api::WorkspaceJoinDocumentsApi(session_.client).getWorkspaceJoinDocuments(u"grace-church"_s))
          .data->data.documents;
  std::optional<FormParentalConsent> consent;
  for (const api::JoinDocumentResponse& d : documents)
    if (d.kind == u"CONSENT_WORKSPACE"_s) consent = FormParentalConsent{d.textHash, d.textVersion};
  ASSERT_TRUE(consent.has_value()) << "the workspace's consent document";

  const FormAnswers answers = answersOf({{"shift", "june"}, {"allergies", "none"}});
  const QList<FormSubmitAttendee> attendees{{answers, family.selfPersonId}, {answers, child}};
  EXPECT_EQ(formsReasonOf(forms_->submit(kKidsCampForm, answers, attendees,
                                         FormParentalConsent{consent->hash, u"1.0"_s})),
            FormsErrorReason::staleConsent);
  EXPECT_EQ(formsReasonOf(forms_->submit(kKidsCampForm, answers, attendees)),
            FormsErrorReason::answersInvalid)
      << "a child without consent";
  EXPECT_EQ(formsReasonOf(forms_->submit(
                kKidsCampForm, answersOf({{"shift", "july"}}),
                QList<FormSubmitAttendee>{{answersOf({{"shift", "july"}}), family.selfPersonId},
                                          {answersOf({{"shift", "july"}}), child}},
                consent)),
            FormsErrorReason::contextOptionUnavailable)
      << "one seat left for two";
  EXPECT_EQ(submissionsOf(kKidsCampForm), 0);

  runTask(forms_->submit(kKidsCampForm, answers, attendees, consent));
  EXPECT_EQ(submissionsOf(kKidsCampForm), 2);
  const FormFill camp = runTask(forms_->fetchFillView(kKidsCampForm));
  EXPECT_EQ(camp.optionsFor(u"shift"_s).at(0).seatsLeft, 10);
  EXPECT_FALSE(camp.optionsFor(u"shift"_s).at(2).available);
}

TEST_F(FormsBackendTest, APublicFormReadsWithoutSigningIn) {
  const PublicFormView retreat = runTask(public_->fetchPublicForm(u"grace-church"_s, 22));
  EXPECT_EQ(retreat.title, u"Winter retreat / Зимний выезд"_s);
  ASSERT_TRUE(retreat.registration.has_value());
  EXPECT_TRUE(retreat.registration->isOpen());
  ASSERT_TRUE(retreat.eventBrief.has_value());
  EXPECT_EQ(retreat.eventBrief->posterSlug, u"winter-retreat"_s);

  try {
    runTask(public_->fetchPublicForm(u"grace-church"_s, kConferenceForm));
    ADD_FAILURE() << "a members' form read in public";
  } catch (const PublicFormException& e) {
    EXPECT_EQ(e.reason(), PublicFormErrorReason::formNotFound);
  }
}

TEST_F(FormsBackendTest, CitySuggestionsMatchAnyCaseAndNeedThreeLetters) {
  const QList<FormCityAnswer> kazan = runTask(cities_->suggest(u"  каз "_s));
  ASSERT_EQ(kazan.size(), 1);
  EXPECT_EQ(kazan.first().city, u"Казань"_s);
  EXPECT_EQ(kazan.first().details(), u"Республика Татарстан, Россия"_s);
  EXPECT_EQ(runTask(cities_->suggest(u"ka"_s)).size(), 0);
  EXPECT_EQ(runTask(cities_->suggest(u"KAN"_s)).size(), 1);
}

}  // namespace
}  // namespace halvoren

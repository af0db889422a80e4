// The attendees section over a family served by a fake server and scripted join documents: who can be
// ticked, the consent box that comes and goes with the ticks, the nine-member cap, what it reports and when,
// and buildFamilySubmission's outcomes.
#include "app/features/forms/presentation/fields/form_attendees_section.h"

#include "app/core/auth/current_user.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/utils/external_links.h"
#include "app/features/family/application/my_family_controller.h"
#include "app/features/forms/presentation/fields/family_submission.h"
#include "app/features/forms/presentation/fields/form_check_row.h"
#include "app/features/forms/presentation/fields/form_fields_test_support.h"
#include "app/features/membership/application/join_documents_providers.h"

#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/ports/fake_url_launcher.h"
#include "foundation/testing/tab_walk.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::FakeReply;
using foundation::Json;

QList<JoinDocument>* attendeesDocuments = nullptr;

QCoro::Task<QList<JoinDocument>> attendeesPreviewDocuments(foundation::Ref, QString) {
  co_return attendeesDocuments ? *attendeesDocuments : QList<JoinDocument>();
}

Json attendeesMember(qint64 id, Json first, Json last, bool self, bool editable) {
  Json m{{"personId", id},
         {"role", self ? "HEAD" : "CHILD"},
         {"hasAccount", self},
         {"isSelf", self},
         {"editableByMe", editable}};
  if (!first.is_null()) m["firstName"] = first;
  if (!last.is_null()) m["lastName"] = last;
  return m;
}

class FormAttendeesSectionTest : public testing::FormFieldsTest {
 protected:
  FormAttendeesSectionTest() { attendeesDocuments = &documents_; }
  ~FormAttendeesSectionTest() override { attendeesDocuments = nullptr; }

  // The section under test; `between` sets it as a form does, after a control above it and before Submit.
  FormAttendeesSection* open(Json members, const QString& language = u"en"_s, bool between = false) {
    transport_->enqueue(FakeReply::json(200, {{"success", true},
                                              {"data", {{"selfPersonId", 1}, {"members", members}}},
                                              {"error", nullptr},
                                              {"meta", {{"requestId", "r"}}}}));
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    overrides_.push_back(familyRepositoryProvider.overrideWithValue(
        std::make_shared<FamilyRepository>(std::make_shared<foundation::HttpClient>(base, transport_))));
    overrides_.push_back(currentUserIdProvider.overrideWithValue(std::optional<qint64>(101)));
    overrides_.push_back(joinDocumentsPreviewProvider.overrideWith(attendeesPreviewDocuments));
    overrides_.push_back(deepLinkExternalLinksProvider.overrideWithValue(
        std::make_shared<ExternalLinks>(launcher_, QUrl(u"https://halvoren.test"_s))));
    FormAttendeesSection* section = nullptr;
    QWidget* shown = show(
        [&](foundation::ProviderContainer& c, QWidget* parent) -> QWidget* {
          const auto make = [&] {
            section = new FormAttendeesSection(
                c, u"grace"_s, [this](const AttendeesSelection& s) { reports_.append(s); }, parent);
            return section;
          };
          if (!between) return make();
          auto* column = new QVBoxLayout(parent);
          QWidget* above = nullptr;
          for (const QString& key : {u"form-above"_s, u""_s, u"form-submit"_s}) {
            if (key.isEmpty()) {
              column->addWidget(make());
              continue;
            }
            auto* button = new QPushButton(key, parent);
            button->setObjectName(key);
            column->addWidget(button);
            if (!above) above = button;
          }
          return above;
        },
        language);
    Q_UNUSED(shown);
    return section;
  }
  FormCheckRow* row(const QString& key) { return qobject_cast<FormCheckRow*>(find(key)); }

  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  QList<JoinDocument> documents_{
      JoinDocument{u"RULES"_s, u"Rules"_s, true, u"r1"_s, u"rh"_s, u"/legal/rules"_s, false},
      JoinDocument{u"CONSENT_WORKSPACE"_s, u"Consent"_s, true, u"3"_s, u"abc"_s, u"/legal/consent"_s, false}};
  QList<AttendeesSelection> reports_;
  std::shared_ptr<foundation::FakeUrlLauncher> launcher_ = std::make_shared<foundation::FakeUrlLauncher>();
};

TEST_F(FormAttendeesSectionTest, OnlyEditableOtherMembersCanBeTickedAndTheConsentFollowsTheTicks) {
  open(Json::array(
      {attendeesMember(1, "Maria", "Ivanova", true, true), attendeesMember(7, "Ann", "Ivanova", false, true),
       attendeesMember(8, "Boris", nullptr, false, false), attendeesMember(9, "  ", nullptr, false, true)}));
  ASSERT_NE(find(u"form-attendees-section"_s), nullptr);
  EXPECT_TRUE(row(u"form-attendee-self"_s)->isChecked());
  EXPECT_FALSE(row(u"form-attendee-self"_s)->isEnabled()) << "the member is always in";
  EXPECT_EQ(find(u"form-attendee-child-1"_s), nullptr);
  EXPECT_EQ(find(u"form-attendee-child-8"_s), nullptr) << "not editable by the member";
  EXPECT_EQ(row(u"form-attendee-child-7"_s)->label(), u"Ann Ivanova"_s);
  EXPECT_EQ(row(u"form-attendee-child-9"_s)->label(), u"Child"_s);
  EXPECT_EQ(find(u"form-attendees-consent"_s), nullptr);

  click(u"form-attendee-child-7"_s);
  ASSERT_NE(row(u"form-attendees-consent"_s), nullptr);
  EXPECT_FALSE(row(u"form-attendees-consent"_s)->isChecked());
  click(u"form-attendees-consent-link"_s);
  ASSERT_EQ(launcher_->opened.size(), 1);
  EXPECT_EQ(launcher_->opened[0].path(), u"/legal/consent"_s);
  click(u"form-attendees-consent"_s);
  ASSERT_FALSE(reports_.isEmpty());
  EXPECT_EQ(reports_.last(),
            (AttendeesSelection{1, {7}, true, FormParentalConsent{.hash = u"abc"_s, .version = u"3"_s}}));

  click(u"form-attendee-child-7"_s);
  EXPECT_EQ(find(u"form-attendees-consent"_s), nullptr);
  EXPECT_FALSE(reports_.last().consentGiven) << "unticking the last one resets the consent";
  click(u"form-attendee-child-7"_s);
  EXPECT_FALSE(row(u"form-attendees-consent"_s)->isChecked()) << "ticking again needs the consent again";
}

// The rows come after the family loads, and anew with each tick: they stand in the form's Tab order where they
// show, between what is above the section and Submit under it (they came after the window's last control),
// and Space on a child keeps the keyboard on that child, now ticked, rather than throwing it out of the form.
TEST_F(FormAttendeesSectionTest, TheRowsStandInTheTabOrderAndATickKeepsTheKeyboard) {
  open(Json::array({attendeesMember(1, "Maria", "Ivanova", true, true),
                    attendeesMember(7, "Ann", "Ivanova", false, true),
                    attendeesMember(8, "Tim", "Ivanov", false, true)}),
       u"en"_s, true);
  QApplication::setActiveWindow(window_.get());
  ASSERT_NE(row(u"form-attendee-child-7"_s), nullptr);
  const QStringList before = {u"form-attendee-child-7"_s, u"form-attendee-child-8"_s, u"form-submit"_s};
  EXPECT_EQ(foundation::testing::tabWalk(find(u"form-above"_s)), before);

  row(u"form-attendee-child-8"_s)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  settle();
  ASSERT_TRUE(row(u"form-attendee-child-8"_s)->isChecked()) << "Space did not tick the child";
  const QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(focused, row(u"form-attendee-child-8"_s))
      << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing");
  EXPECT_EQ(foundation::testing::tabWalk(find(u"form-above"_s)),
            (QStringList{u"form-attendee-child-7"_s, u"form-attendee-child-8"_s, u"form-attendees-consent"_s,
                         u"form-attendees-consent-link"_s, u"form-submit"_s}))
      << "the consent the tick brought stands under the children, before Submit";
  EXPECT_EQ(testing::badlyReadControls(find(u"form-attendees-section"_s)), QStringList());
}

TEST_F(FormAttendeesSectionTest, RefreshedDocumentsReportTheNewConsentVersion) {
  open(Json::array(
      {attendeesMember(1, "Me", nullptr, true, true), attendeesMember(7, "Ann", nullptr, false, true)}));
  click(u"form-attendee-child-7"_s);
  click(u"form-attendees-consent"_s);
  ASSERT_EQ(reports_.last().parentalConsent, (FormParentalConsent{.hash = u"abc"_s, .version = u"3"_s}));
  const qsizetype before = reports_.size();
  documents_[1].textVersion = u"4"_s;
  documents_[1].textHash = u"def"_s;
  container().invalidate(joinDocumentsPreviewProvider(u"grace"_s));  // after a stale-consent refusal
  settle();
  ASSERT_GT(reports_.size(), before) << "the arrival is reported without a tick";
  EXPECT_EQ(reports_.last(),
            (AttendeesSelection{1, {7}, true, FormParentalConsent{.hash = u"def"_s, .version = u"4"_s}}));
}

TEST_F(FormAttendeesSectionTest, TickingOrderIsKeptAndNineMembersAreTheMost) {
  Json members = Json::array({attendeesMember(1, "Me", nullptr, true, true)});
  for (int id = 10; id < 21; ++id)
    members.push_back(attendeesMember(id, "Kid", std::to_string(id), false, true));
  open(members);
  click(u"form-attendee-child-11"_s);
  click(u"form-attendee-child-12"_s);
  click(u"form-attendee-child-11"_s);
  click(u"form-attendee-child-11"_s);
  EXPECT_EQ(reports_.last().childPersonIds, (QList<qint64>{12, 11}));
  for (int id = 13; id < 20; ++id) click(u"form-attendee-child-"_s + QString::number(id));
  EXPECT_EQ(reports_.last().childPersonIds.size(), 9);
  EXPECT_FALSE(row(u"form-attendee-child-20"_s)->isEnabled());
  EXPECT_FALSE(row(u"form-attendee-child-10"_s)->isEnabled());
  EXPECT_TRUE(row(u"form-attendee-child-13"_s)->isEnabled()) << "a ticked one can be unticked";
  click(u"form-attendee-child-13"_s);
  EXPECT_TRUE(row(u"form-attendee-child-20"_s)->isEnabled());
}

// Ticks handed over by another screen of the form keep only the members this family card lets the member tick,
// and the consent only while someone is ticked; they are reported as if ticked here.
TEST_F(FormAttendeesSectionTest, TakenTicksKeepOnlyEligibleMembersAndTheirConsent) {
  struct Case {
    const char* name;
    QList<qint64> taken;
    bool consent;
    QList<qint64> kept;
    bool consentKept;
  };
  const Case cases[] = {
      {"eligible ticks and consent", {9, 7}, true, {9, 7}, true},
      {"not editable, self and unknown left out", {8, 7, 1, 42}, true, {7}, true},
      {"nobody left: no consent", {8, 42}, true, {}, false},
  };
  FormAttendeesSection* section = open(Json::array({attendeesMember(1, "Me", nullptr, true, true),
                                                    attendeesMember(7, "Ann", nullptr, false, true),
                                                    attendeesMember(8, "Boris", nullptr, false, false),
                                                    attendeesMember(9, "Vera", nullptr, false, true)}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.clear();
    section->takeTicks(c.taken, c.consent);
    settle();
    // As vectors: Qt compares two empty lists through memcmp of null pointers, which the sanitizer refuses.
    const auto ids = [](const QList<qint64>& list) { return std::vector<qint64>(list.begin(), list.end()); };
    EXPECT_EQ(ids(section->childIds()), ids(c.kept));
    ASSERT_FALSE(reports_.isEmpty());
    EXPECT_EQ(ids(reports_.last().childPersonIds), ids(c.kept));
    EXPECT_EQ(reports_.last().consentGiven, c.consentKept);
    for (qint64 id : {7, 9})
      EXPECT_EQ(row(u"form-attendee-child-"_s + QString::number(id))->isChecked(), c.kept.contains(id));
    if (c.consentKept) {
      EXPECT_TRUE(row(u"form-attendees-consent"_s)->isChecked());
    }
  }
}

TEST_F(FormAttendeesSectionTest, NoChildrenOnTheCardAndNoConsentDocument) {
  documents_ = {};
  open(Json::array(
           {attendeesMember(1, "Me", nullptr, true, true), attendeesMember(5, "Ann", nullptr, false, false)}),
       u"ru"_s);
  QStringList texts;
  for (auto* label : window_->findChildren<KitLabel*>()) texts << label->text();
  EXPECT_TRUE(
      texts.contains(u"Детей в вашей карточке пока нет — их можно добавить в разделе «Семья и дети»."_s));
  EXPECT_TRUE(texts.contains(u"Кто в заявке"_s));
  EXPECT_EQ(find(u"form-attendees-consent"_s), nullptr);
}

TEST_F(FormAttendeesSectionTest, AFamilyThatCannotBeLoadedShowsAndReportsNothing) {
  transport_->enqueue(
      FakeReply::json(500, {{"success", false}, {"error", {{"code", "X"}, {"message", "no"}}}}));
  foundation::BaseOptions base;
  base.baseUrl = u"https://api.example.com"_s;
  overrides_.push_back(familyRepositoryProvider.overrideWithValue(
      std::make_shared<FamilyRepository>(std::make_shared<foundation::HttpClient>(base, transport_))));
  overrides_.push_back(currentUserIdProvider.overrideWithValue(std::optional<qint64>(101)));
  overrides_.push_back(joinDocumentsPreviewProvider.overrideWith(attendeesPreviewDocuments));
  show([this](foundation::ProviderContainer& c, QWidget* parent) {
    return new FormAttendeesSection(
        c, u"grace"_s, [this](const AttendeesSelection& s) { reports_.append(s); }, parent);
  });
  EXPECT_EQ(find(u"form-attendees-section"_s), nullptr);
  EXPECT_TRUE(reports_.isEmpty());
}

TEST(FamilySubmissionTest, OutcomesByScopeSelectionAndConsent) {
  FormFill family;
  family.attendeeScope = u"FAMILY"_s;
  FormFill self;
  self.attendeeScope = u"SELF"_s;
  FormAnswers answers;
  answers.insert(u"name"_s, Json("Ann"));
  const FormParentalConsent consent{.hash = u"abc"_s, .version = u"3"_s};
  const AttendeesSelection ticked{1, {12, 11}, true, consent};
  struct Case {
    const char* what;
    const FormFill* fill;
    std::optional<AttendeesSelection> selection;
    FamilySubmissionOutcome outcome;
  };
  const Case cases[] = {
      {"no selection yet", &family, std::nullopt, FamilySubmissionReady{}},
      {"nobody ticked", &family, AttendeesSelection{1, {}, true, consent}, FamilySubmissionReady{}},
      {"a form for the member alone", &self, ticked, FamilySubmissionReady{}},
      {"no consent", &family, AttendeesSelection{1, {12}, false, consent},
       FamilySubmissionBlocked{FamilyBlockReason::consentMissing}},
      {"no consent document", &family, AttendeesSelection{1, {12}, true, std::nullopt},
       FamilySubmissionBlocked{FamilyBlockReason::consentDocUnavailable}},
      {"ready", &family, ticked,
       FamilySubmissionReady{QList<FormSubmitAttendee>{{answers, 1}, {answers, 12}, {answers, 11}}, consent}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(buildFamilySubmission(*c.fill, c.selection, answers), c.outcome) << c.what;
}

}  // namespace
}  // namespace halvoren

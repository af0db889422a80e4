// The family screen and the child form against a scripted server: the roster's sections and rows, the
// loading and error bodies, the form's checks all at once, what Save and Delete send, and the form while a
// request runs.
#include "app/features/family/presentation/child_form_screen.h"
#include "app/features/family/presentation/family_children_screen.h"
#include "app/features/family/presentation/family_labels.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/features/family/application/child_birth_date_picker.h"
#include "app/features/family/application/my_family_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/contacts_forms_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

// The locations a form may fall back to; the fake navigator always pops first.
std::shared_ptr<std::vector<foundation::Route>> formsTestRoutes() {
  auto table = std::make_shared<std::vector<foundation::Route>>();
  for (const QString& path :
       {QStringLiteral("/splash"), QStringLiteral("/home"), QStringLiteral("/settings/family")})
    table->push_back(
        foundation::Route::screen(path, [](const foundation::RouteState&) -> QWidget* { return nullptr; }));
  return table;
}

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

QCoro::Task<bool> familyPopHandled() { co_return true; }
QCoro::Task<std::optional<QDate>> pickedDate(std::optional<QDate> date) { co_return date; }

Json person(qint64 id, const char* role, const char* first, const char* last, bool self = false,
            bool editable = false) {
  Json m{
      {"personId", id}, {"role", role}, {"hasAccount", self}, {"isSelf", self}, {"editableByMe", editable}};
  if (first) m["firstName"] = first;
  if (last) m["lastName"] = last;
  return m;
}

FakeReply familyReply(Json members) {
  return FakeReply::json(200, {{"success", true},
                               {"data", {{"familyId", 3}, {"selfPersonId", 1}, {"members", members}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

FakeReply refusal(int status, const char* code, const char* message) {
  return FakeReply::json(status, {{"success", false},
                                  {"data", nullptr},
                                  {"error", {{"code", code}, {"message", message}}},
                                  {"meta", {{"requestId", "r"}}}});
}

class FamilyScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    foundation::BaseOptions base;
    base.baseUrl = u"https://api.example.com"_s;
    auto repository =
        std::make_shared<FamilyRepository>(std::make_shared<foundation::HttpClient>(base, transport_));
    std::shared_ptr<foundation::Clock> clock = clock_;
    auto popped = popped_;
    NearestNavigatorLookup lookup = [popped](QWidget*) -> std::optional<NearestNavigator> {
      NearestNavigator nav;
      nav.maybePop = [popped]() {
        ++*popped;
        return familyPopHandled();
      };
      return nav;
    };
    auto picks = picks_;
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(clock),
        familyRepositoryProvider.overrideWithValue(repository),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(101)),
        nearestNavigatorLookupProvider.overrideWithValue(lookup),
        appRouteTableProvider.overrideWithValue(AppRouteTable(formsTestRoutes())),
        childBirthDatePickerProvider.overrideWithValue(
            ChildBirthDatePicker([picks](QWidget*, QDate today, QDate initial) {
              picks->append({today, initial});
              return pickedDate(QDate(2019, 5, 4));
            })),
    });
    window_.resize(420, 900);
    window_.show();
  }
  void TearDown() override {
    delete form_.data();
    delete family_.data();
    settle();
    container_.reset();
    clearApplicationTheme();
  }
  void settle() { foundation::testing::settleUi(*clock_); }
  FamilyChildrenScreen* openFamily(FakeReply reply) {
    transport_->enqueue(std::move(reply));
    family_ = new FamilyChildrenScreen(*container_, &window_);
    family_->resize(420, 900);
    family_->show();
    settle();
    return family_;
  }
  ChildFormScreen* openForm(std::optional<FamilyMember> member = std::nullopt) {
    form_ = new ChildFormScreen(*container_, std::move(member), &window_);
    form_->resize(420, 900);
    form_->show();
    settle();
    return form_;
  }
  template <typename W = QWidget>
  W* find(QWidget* root, const QString& key) const {
    return root->findChild<W*>(key);
  }
  QStringList labels(QWidget* root) const {
    QStringList out;
    for (auto* label : root->findChildren<KitLabel*>())
      if (label->isVisibleTo(root) && !label->text().isEmpty()) out.append(label->text());
    return out;
  }
  Json lastBody() const {
    const auto& request = transport_->requests().last();
    return request.body ? foundation::parseJson(*request.body) : Json();
  }
  void run(QCoro::Task<> task) {
    foundation::spawn(std::move(task), u"[Test]"_s);
    settle();
  }

  std::shared_ptr<foundation::FakeClock> clock_ =
      std::make_shared<foundation::FakeClock>(foundation::DateTime::local(2026, 5, 4, 12));
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(*clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::shared_ptr<int> popped_ = std::make_shared<int>(0);
  std::shared_ptr<QList<std::pair<QDate, QDate>>> picks_ = std::make_shared<QList<std::pair<QDate, QDate>>>();
  QWidget window_;
  QPointer<FamilyChildrenScreen> family_;
  QPointer<ChildFormScreen> form_;
};

TEST_F(FamilyScreensTest, AFamilyOfTheUserAloneShowsTheHeadTheEmptyHintAndTheAddButton) {
  auto* screen = openFamily(familyReply(Json::array({person(1, "HEAD", "Demo", "User", true)})));
  auto* head = find<HalvorenInfoRow>(screen, u"family-adult-1"_s);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->label(), u"Head of family \u00B7 you"_s);
  EXPECT_EQ(head->value(), u"Demo User"_s);
  EXPECT_NE(find(screen, u"family-children-empty"_s), nullptr);
  EXPECT_NE(find(screen, u"family-add-child"_s), nullptr);
  EXPECT_EQ(find(screen, u"family-dependents"_s), nullptr);
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/me/family"_s);
}

TEST_F(FamilyScreensTest, ChildrenAndDependentsAreListedInOrderAndOnlyEditableOnesOpen) {
  Json kid = person(5, "CHILD", "Tim", "Lee", false, true);
  kid["birthDate"] = "2019-05-05";
  kid["sex"] = "MALE";
  Json older = person(6, "CHILD", "Ann", "Lee", false, false);
  older["birthDate"] = "2016-03-12";
  Json future = person(7, "CHILD", nullptr, nullptr, false, true);
  future["birthDate"] = "2031-05-04";
  Json dependent = person(8, "DEPENDENT", "Pyotr", "Demin", false, true);
  auto* screen =
      openFamily(familyReply(Json::array({kid, older, future, dependent, person(9, "GUEST", "X", "Y")})));
  EXPECT_EQ(find(screen, u"family-adults"_s), nullptr) << "no adults: the list starts with the children";
  auto* children = find(screen, u"family-children"_s);
  ASSERT_NE(children, nullptr);
  QStringList order;
  for (auto* row : children->findChildren<HalvorenFormRow*>()) order.append(row->objectName());
  EXPECT_EQ(order, (QStringList{u"family-child-6"_s, u"family-child-5"_s, u"family-child-7"_s}));
  EXPECT_TRUE(labels(find(screen, u"family-child-5"_s)).contains(u"6 years"_s)) << "the birthday is tomorrow";
  EXPECT_TRUE(labels(find(screen, u"family-child-7"_s)).contains(u"No name"_s));
  EXPECT_TRUE(
      labels(find(screen, u"family-child-7"_s)).contains(familyBirthDateText(QDate(2031, 5, 4), screen)))
      << "a date ahead shows the date";
  EXPECT_NE(find(find(screen, u"family-dependents"_s), u"family-child-8"_s), nullptr);
  EXPECT_EQ(find(screen, u"family-child-9"_s), nullptr) << "other roles are not shown";

  QTest::mouseClick(find(screen, u"family-child-6"_s), Qt::LeftButton);
  settle();
  EXPECT_EQ(transport_->requests().size(), 1);
}

TEST_F(FamilyScreensTest, ChildAgesFollowTheLanguagesPluralRules) {
  const struct {
    const char* language;
    int years;
    const char* text;
  } cases[] = {{"en", 0, "0 years"}, {"en", 1, "1 year"}, {"ru", 0, "0 лет"},  {"ru", 1, "1 год"},
               {"ru", 3, "3 года"},  {"ru", 5, "5 лет"},  {"ru", 21, "21 год"}};
  for (const auto& c : cases) {
    QWidget probe;
    probe.setLocale(QLocale(QString::fromLatin1(c.language)));
    FamilyMember m;
    m.birthDate = QDate(2026 - c.years, 5, 4);
    EXPECT_EQ(familyChildSubtitle(m, QDate(2026, 5, 4), &probe), QString::fromUtf8(c.text)) << c.language;
  }
}

TEST_F(FamilyScreensTest, FailuresShowTheirBodyAndRetryAsksAgainKeepingTheErrorMeanwhile) {
  auto* screen = openFamily(refusal(400, "USER.NO_WORKSPACE", "Join first"));
  EXPECT_TRUE(labels(screen).contains(u"Church membership needed"_s));
  EXPECT_EQ(find(screen, u"family-retry"_s), nullptr);

  delete screen;
  settle();
  screen = openFamily(refusal(500, "SERVER.ERROR", "Boom"));
  EXPECT_TRUE(labels(screen).contains(u"Couldn't load your family"_s));
  EXPECT_TRUE(labels(screen).contains(u"Boom"_s));
  transport_->enqueue(familyReply(Json::array()).withResponseDelay(2s));
  QTest::mouseClick(find(screen, u"family-retry"_s), Qt::LeftButton);
  settle();
  EXPECT_EQ(find(screen, u"family-loading"_s), nullptr) << "the error stays until the answer";
  EXPECT_TRUE(labels(screen).contains(u"Boom"_s));
  clock_->advance(2s);
  settle();
  EXPECT_NE(find(screen, u"family-children-empty"_s), nullptr);
}

TEST_F(FamilyScreensTest, AnEmptyNewChildFormShowsEveryMissingFieldAtOnceAndSendsNothing) {
  auto* form = openForm();
  const qsizetype reads = transport_->requests().size();
  run(form->submit());
  EXPECT_EQ(form->errors(),
            (ChildFormScreen::FieldErrors{u"Enter a first name"_s, u"Enter a last name"_s, u"Select a sex"_s,
                                          u"Set a date of birth"_s, std::nullopt}));
  EXPECT_EQ(transport_->requests().size(), reads) << "only the family was read";
  EXPECT_FALSE(form->isBusy());
  EXPECT_EQ(find(form, u"child-delete"_s), nullptr) << "only an edit can delete";

  form->lastName()->setText(u"Lee"_s);
  EXPECT_EQ(form->errors().lastName, std::nullopt);
  EXPECT_EQ(form->errors().firstName, u"Enter a first name"_s)
      << "other errors stay until their field changes";
  QTest::mouseClick(find(form, u"child-sex-FEMALE"_s), Qt::LeftButton);
  EXPECT_EQ(form->sex(), u"FEMALE"_s);
  EXPECT_EQ(form->errors().sex, std::nullopt);
  run(form->pickBirthDate());
  ASSERT_EQ(picks_->size(), 1);
  EXPECT_EQ(picks_->first(), std::make_pair(QDate(2026, 5, 4), QDate(2021, 5, 4))) << "five years ago";
  EXPECT_EQ(form->birthDate(), QDate(2019, 5, 4));
  EXPECT_EQ(form->errors().birthDate, std::nullopt);
}

TEST_F(FamilyScreensTest, APhoneMustBeInternationalAndIsSentAsDigits) {
  openFamily(familyReply(Json::array({person(1, "HEAD", "Demo", "User", true)})));
  auto* form = openForm();
  form->firstName()->setText(u"Anna"_s);
  form->lastName()->setText(u"Lee"_s);
  form->chooseSex(u"FEMALE"_s);
  run(form->pickBirthDate());
  form->phone()->setText(u"8 900 000-00-00"_s);
  run(form->submit());
  EXPECT_EQ(form->errors().phone, u"Enter a phone in the format +79000000000"_s);
  EXPECT_EQ(transport_->requests().size(), 1) << "only the family was read";

  form->phone()->setText(u"+7 (900) 000-00-00"_s);
  Json child = person(5, "CHILD", "Anna", "Lee", false, true);
  transport_->enqueue(
      familyReply(Json::array({person(1, "HEAD", "Demo", "User", true), child})).withResponseDelay(2s));
  run(form->submit());
  EXPECT_EQ(lastBody(), (Json{{"firstName", "Anna"},
                              {"lastName", "Lee"},
                              {"birthDate", "2019-05-04T00:00:00.000"},
                              {"sex", "FEMALE"},
                              {"phone", "+79000000000"}}));
  EXPECT_TRUE(form->isBusy());
  EXPECT_EQ(form->findChild<AuthTopBar*>()->backButton(), nullptr);
  EXPECT_TRUE(find<PrimaryButton>(form, u"child-save"_s)->isLoading());
  EXPECT_FALSE(find(form, u"child-first-name"_s)->isEnabled());
  clock_->advance(2s);
  settle();
  EXPECT_EQ(*popped_, 1) << "the form closed";
  EXPECT_NE(find(family_, u"family-child-5"_s), nullptr) << "the roster shows the server's family at once";
  EXPECT_EQ(transport_->requests().size(), 2);
}

TEST_F(FamilyScreensTest, EditingSendsTheChangesAndAFailureGivesTheFormBack) {
  openFamily(familyReply(Json::array({person(1, "HEAD", "Demo", "User", true)})));
  FamilyMember tim;
  tim.personId = 5;
  tim.firstName = u"Tim"_s;
  tim.lastName = u"Lee"_s;
  tim.sex = u"MALE"_s;
  tim.birthDate = QDate(2019, 9, 1);
  tim.role = u"CHILD"_s;
  tim.editableByMe = true;
  auto* form = openForm(tim);
  EXPECT_EQ(form->firstName()->text(), u"Tim"_s);
  transport_->enqueue(refusal(403, "PEOPLE.CHILD_NOT_EDITABLE", "Only the head can change this child"));
  run(form->submit());
  EXPECT_EQ(transport_->requests().last().method, "PATCH");
  EXPECT_EQ(transport_->requests().last().url.path(), u"/api/v1/me/family/children/5"_s);
  EXPECT_EQ(form->banner(), u"Only the head can change this child"_s);
  EXPECT_FALSE(form->isBusy());
  EXPECT_NE(form->findChild<AuthTopBar*>()->backButton(), nullptr);
  EXPECT_EQ(*popped_, 0);
  EXPECT_NE(find(family_, u"family-children-empty"_s), nullptr) << "the family shown before stays";

  transport_->enqueue(FakeReply::fail(foundation::HttpErrorKind::connectionError, u""_s));
  run(form->submit());
  EXPECT_TRUE(form->banner().has_value());
}

// A failure without a reply reads as no connection on both family screens, never as the transport's words.
TEST_F(FamilyScreensTest, AFailureWithoutAReplySaysThereIsNoConnection) {
  struct NoReply {
    const char* name;
    foundation::HttpErrorKind kind;
    QString transportText;
  };
  const std::vector<NoReply> failures = {
      {"refused", foundation::HttpErrorKind::connectionError, u"Connection refused"_s},
      {"timeout", foundation::HttpErrorKind::receiveTimeout, u"No response data for 30000 ms"_s},
      {"tls", foundation::HttpErrorKind::badCertificate, u"SSL handshake failed"_s},
  };
  const QString connection = u"Check your connection and try again."_s;
  FamilyMember tim;
  tim.personId = 5;
  tim.firstName = u"Tim"_s;
  tim.lastName = u"Lee"_s;
  tim.sex = u"MALE"_s;
  tim.birthDate = QDate(2019, 9, 1);
  tim.role = u"CHILD"_s;
  tim.editableByMe = true;
  for (const NoReply& failure : failures) {
    SCOPED_TRACE(failure.name);
    auto* screen = openFamily(FakeReply::fail(failure.kind, failure.transportText));
    const QStringList shown = labels(screen);
    EXPECT_TRUE(shown.contains(u"Couldn't load your family"_s)) << shown.join(u" | "_s).toStdString();
    EXPECT_TRUE(shown.contains(connection)) << shown.join(u" | "_s).toStdString();
    EXPECT_FALSE(shown.join(u" "_s).contains(failure.transportText));
    delete screen;
    settle();

    auto* form = openForm(tim);
    transport_->enqueue(FakeReply::fail(failure.kind, failure.transportText));
    run(form->submit());
    EXPECT_EQ(form->banner(), std::optional(connection));
    delete form;
    settle();
  }
}

// An emptied field the child had goes as the empty text, which the server takes as "remove it": left out,
// the old middle name or phone would stay. A field the child never had is still left out.
TEST_F(FamilyScreensTest, EmptyingTheMiddleNameOrPhoneTheChildHadClearsThem) {
  openFamily(familyReply(Json::array({person(1, "HEAD", "Demo", "User", true)})));
  FamilyMember tim;
  tim.personId = 5;
  tim.firstName = u"Tim"_s;
  tim.lastName = u"Lee"_s;
  tim.middleName = u"Ivanovich"_s;
  tim.phone = u"+79001112233"_s;
  tim.sex = u"MALE"_s;
  tim.birthDate = QDate(2019, 9, 1);
  tim.role = u"CHILD"_s;
  tim.editableByMe = true;
  struct Case {
    const char* name;
    std::optional<QString> storedMiddle, storedPhone;
    QString typedMiddle, typedPhone;
    Json expectedMiddle, expectedPhone;  // null: the key is left out
  };
  const Case cases[] = {
      {"both emptied", u"Ivanovich"_s, u"+79001112233"_s, u""_s, u"  "_s, "", ""},
      {"middle name emptied", u"Ivanovich"_s, u"+79001112233"_s, u""_s, u"+79001112233"_s, "",
       "+79001112233"},
      {"never given", std::nullopt, std::nullopt, u""_s, u""_s, nullptr, nullptr},
      {"changed", u"Ivanovich"_s, std::nullopt, u"Petrovich"_s, u""_s, "Petrovich", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tim.middleName = c.storedMiddle;
    tim.phone = c.storedPhone;
    delete form_.data();
    auto* form = openForm(tim);
    form->middleName()->setText(c.typedMiddle);
    form->phone()->setText(c.typedPhone);
    transport_->enqueue(familyReply(Json::array({person(1, "HEAD", "Demo", "User", true)})));
    run(form->submit());
    ASSERT_EQ(transport_->requests().last().method, "PATCH");
    const Json body = lastBody();
    EXPECT_EQ(body.contains("middleName") ? body["middleName"] : Json(), c.expectedMiddle);
    EXPECT_EQ(body.contains("phone") ? body["phone"] : Json(), c.expectedPhone);
  }
}

TEST_F(FamilyScreensTest, DeleteAsksFirstCancellingSendsNothingAndAFailedRemovalShowsInTheBanner) {
  FamilyMember tim;
  tim.personId = 5;
  tim.firstName = u"Tim"_s;
  tim.role = u"CHILD"_s;
  tim.editableByMe = true;
  auto* form = openForm(tim);
  const auto answer = [&](const char* key) {
    QWidget* button = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!button) button = top->findChild<QWidget*>(QString::fromLatin1(key));
    }
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  };
  const qsizetype reads = transport_->requests().size();
  foundation::spawn(form->confirmDelete(), u"[Test]"_s);
  settle();
  answer("halvoren-dialog-secondary");
  EXPECT_EQ(transport_->requests().size(), reads) << "nothing was sent";
  EXPECT_FALSE(form->isBusy());

  transport_->enqueue(refusal(500, "SERVER.ERROR", ""));
  foundation::spawn(form->confirmDelete(), u"[Test]"_s);
  settle();
  answer("halvoren-dialog-primary");
  EXPECT_EQ(transport_->requests().last().method, "DELETE");
  EXPECT_EQ(form->banner(), u"Couldn't save"_s);
  EXPECT_FALSE(form->isBusy());
  EXPECT_EQ(*popped_, 0);
}

}  // namespace
}  // namespace halvoren

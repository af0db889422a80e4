// The member fill screen over a scripted server: the already-submitted view and answering again, a required
// field the client cannot fill, sending with the toast and the close, each kind of refusal, a failed load
// with its retry, and the page with its errors in both themes and languages.

#include "app/features/forms/presentation/fill/form_fill_screen.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::fillJson;
using testing::FillShape;
using testing::formField;

constexpr qint64 kForm = 7;
const QString kSubmit = u"POST /api/v1/forms/7/submissions"_s;
const QString kFill = u"GET /api/v1/forms/7/fill-view"_s;

class FormFillScreenTest : public testing::FormsScreenFixture {
 protected:
  FormFillScreen* open(FillShape shape, std::function<void()> onClose = {}, const char* language = "en",
                       QSize size = QSize(420, 900)) {
    serveFill(kForm, fillJson(kForm, shape));
    std::vector<foundation::Override> extra;
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId"}));
    startForms(size, std::move(extra), language);
    return place(new FormFillScreen(*container_, {.formId = kForm, .onClose = std::move(onClose)}));
  }
  PrimaryButton* submitButton() { return find<PrimaryButton>(u"form-fill-submit"_s); }
};

TEST_F(FormFillScreenTest, AnAnsweredFormShowsTheAlreadySubmittedViewUntilAnsweredAgain) {
  open(
      {.kind = "INTAKE", .fields = {formField("name", "text", true)}, .submittedAt = "2026-05-03T09:00:00Z"});
  ASSERT_TRUE(shown(u"form-already-submitted"_s));
  EXPECT_EQ(find<KitLabel>(u"form-already-submitted-title"_s)->text(), u"You are already registered"_s);
  EXPECT_FALSE(shown(u"form-fill-submit"_s));
  click(u"form-submit-again"_s);
  EXPECT_FALSE(shown(u"form-already-submitted"_s));
  EXPECT_TRUE(shown(u"form-fill-submit"_s));
  EXPECT_TRUE(shown(u"form-field-name"_s));
}

TEST_F(FormFillScreenTest, ARequiredFieldThisClientCannotFillKeepsTheButtonOff) {
  open({.fields = {formField("name", "text"), formField("sign", "signature", true)}});
  EXPECT_TRUE(shown(u"form-fill-blocked-banner"_s));
  ASSERT_TRUE(submitButton());
  EXPECT_FALSE(submitButton()->hasOnTap());
}

TEST_F(FormFillScreenTest, SendingShowsTheToastAndLeaves) {
  int closed = 0;
  open({.fields = {formField("name", "text", true)}}, [&] { ++closed; });
  answer(kSubmit, ok(testing::submissionRecordJson(kForm)));
  type(u"name"_s, u"Anna"_s);
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_EQ(hitsOf(kSubmit), 1);
  EXPECT_EQ(lastBody(kSubmit)["answers"]["name"], "Anna");
  EXPECT_EQ(shownToast(), u"Submitted"_s);
  EXPECT_EQ(closed, 1);
}

TEST_F(FormFillScreenTest, InvalidAnswersSendNothing) {
  open({.fields = {formField("name", "text", true)}});
  click(u"form-fill-submit"_s);
  EXPECT_EQ(hitsOf(kSubmit), 0);
  FormFillScreen* screen = window_->findChild<FormFillScreen*>();
  ASSERT_TRUE(screen && screen->body());
  EXPECT_EQ(screen->body()->editor()->errorOf(u"name"_s), std::optional(u"Required field"_s));
}

TEST_F(FormFillScreenTest, AGoneFormClosesWithAToast) {
  int closed = 0;
  open({.fields = {formField("name", "text")}}, [&] { ++closed; });
  answer(kSubmit, refusal(404, "FORMS.FORM_NOT_FOUND"));
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_EQ(shownToast(), u"Form not found"_s);
  EXPECT_EQ(closed, 1);
}

TEST_F(FormFillScreenTest, ATakenOptionReloadsTheFormAndTheBannerStaysUntilTheNextSubmit) {
  open({.fields = {formField("name", "text")}});
  answer(kSubmit, refusal(409, "FORMS.CONTEXT_OPTION_UNAVAILABLE"));
  type(u"name"_s, u"Anna"_s);
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_EQ(hitsOf(kFill), 2);
  ASSERT_TRUE(shown(u"form-fill-error-banner"_s));
  FormFillScreen* screen = window_->findChild<FormFillScreen*>();
  ASSERT_TRUE(screen && screen->body());
  EXPECT_EQ(screen->body()->errorText(),
            std::optional(u"The option you picked just became unavailable — please choose another one"_s));
  answer(kSubmit, ok(testing::submissionRecordJson(kForm)));
  click(u"form-fill-submit"_s);
  EXPECT_EQ(lastBody(kSubmit)["answers"]["name"], "Anna") << "the reload kept the answers";
}

// Return on Submit that the server refuses: Submit, busy while it sends, has the keyboard again once it is
// enabled, and says why (the refusal is its description); the keyboard never goes to another control of the
// window meanwhile for good.
TEST_F(FormFillScreenTest, ARefusedSubmitHasTheKeyboardBackAndSaysWhy) {
  open({.fields = {formField("name", "text")}});
  auto* before = new QPushButton(u"Search"_s, window_.get());
  before->setObjectName(u"rail-search"_s);
  before->show();
  QApplication::setActiveWindow(window_.get());
  answer(kSubmit, refusal(409, "FORMS.CONTEXT_OPTION_UNAVAILABLE"));
  type(u"name"_s, u"Anna"_s);
  submitButton()->setFocus(Qt::TabFocusReason);
  QTest::keyClick(submitButton(), Qt::Key_Return);
  settle();
  settle();
  ASSERT_EQ(hitsOf(kSubmit), 1);
  QWidget* focus = QApplication::focusWidget();
  EXPECT_EQ(focus, submitButton()) << "the keyboard is on "
                                   << (focus ? focus->objectName() : u"nothing"_s).toStdString();
  EXPECT_EQ(submitButton()->accessibleDescription(),
            u"The option you picked just became unavailable — please choose another one"_s);
}

// "Send another application" by keyboard: the page it stood on is built again as the form, and the keyboard
// goes into the form, neither left on the page that went (the next Tab would start at the window's first
// control) nor handed to the window's first control.
TEST_F(FormFillScreenTest, AnsweringAgainByKeyboardLeavesTheKeyboardInTheForm) {
  open(
      {.kind = "INTAKE", .fields = {formField("name", "text", true)}, .submittedAt = "2026-05-03T09:00:00Z"});
  auto* before = new QPushButton(u"Search"_s, window_.get());
  before->setObjectName(u"rail-search"_s);
  before->show();
  QApplication::setActiveWindow(window_.get());
  QWidget* again = find<QWidget>(u"form-submit-again"_s);
  ASSERT_TRUE(again);
  again->setFocus(Qt::TabFocusReason);
  QTest::keyClick(again, Qt::Key_Return);
  settle();
  settle();
  ASSERT_TRUE(shown(u"form-field-name"_s));
  FormFillScreen* screen = window_->findChild<FormFillScreen*>();
  QWidget* focus = QApplication::focusWidget();
  QWidget* field = find<QWidget>(u"form-field-name"_s);
  EXPECT_TRUE(focus && focus->isVisible() && screen->isAncestorOf(focus) &&
              (focus == field || field->isAncestorOf(focus)))
      << "after Send another application the keyboard is on "
      << (focus ? (focus->objectName().isEmpty() ? u"a nameless control"_s : focus->objectName())
                          .toStdString() +
                      (focus->isVisible() ? "" : " (hidden)")
                : "nothing");
}

// The server names a field it refuses by its key; the banner a reader hears names it by the label the member
// sees on the form. A message that names no field of the form is shown as it came.
TEST_F(FormFillScreenTest, ARefusedAnswerIsNamedByTheFieldsLabel) {
  struct Case {
    const char* message;
    QString read;
  };
  const std::vector<Case> cases = {
      {"agree: required", u"Label agree: required"_s},
      {"age : too large", u"Label age: too large"_s},
      {"other: required", u"other: required"_s},
      {"Too many answers", u"Too many answers"_s},
  };
  open({.fields = {formField("agree", "checkbox"), formField("age", "number")}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    answer(kSubmit, refusal(400, "FORMS.ANSWERS_INVALID", c.message));
    click(u"form-fill-submit"_s);
    settle();
    QWidget* banner = nullptr;
    for (QWidget* w : window_->findChildren<QWidget*>(u"form-fill-error-banner"_s))
      if (w->isVisible()) banner = w;  // the one before goes at the next turn
    ASSERT_NE(banner, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(banner);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), c.read);
  }
}

// The fill view of a form with a required room (a context choice) and a name; `familyOpen` says whether the
// family room can still be chosen.
foundation::Json roomFillJson(bool familyOpen) {
  foundation::Json fill = fillJson(
      kForm, {.title = "Winter retreat",
              .fields = {formField("room", "context_choice", true), formField("name", "text", true)}});
  foundation::Json family = {{"value", "family"}, {"label", "Family room"}, {"available", familyOpen}};
  if (familyOpen)
    family["seatsLeft"] = 1;
  else
    family["unavailableReason"] = "NO_SEATS";
  fill["fieldOptions"] = {
      {"room",
       {{{"value", "double"}, {"label", "Double room"}, {"available", true}, {"seatsLeft", 4}}, family}}};
  return fill;
}

TEST_F(FormFillScreenTest, ARoomTakenMeanwhileIsDroppedAfterTheReloadAndTheNameStays) {
  struct Look {
    const char* language;
    bool dark;
    QSize size;
  };
  const std::vector<Look> looks = {{"en", false, QSize(1280, 800)},
                                   {"en", true, QSize(700, 800)},
                                   {"ru", true, QSize(1280, 800)},
                                   {"ru", false, QSize(700, 800)}};
  for (const Look& look : looks) {
    setApplicationTheme(look.dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    const bool en = QString::fromLatin1(look.language) == u"en"_s;
    serveFill(kForm, roomFillJson(true));
    const int fills = hitsOf(kFill);  // the scripted server counts over every look
    const int sends = hitsOf(kSubmit);
    std::vector<foundation::Override> extra;
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId"}));
    startForms(look.size, std::move(extra), look.language);
    FormFillScreen* screen = place(new FormFillScreen(*container_, {.formId = kForm}));
    click(u"form-field-room-option-family"_s);
    type(u"name"_s, u"Anna"_s);
    // Someone else took the last family room: the server refuses, and the reload says it is full.
    answer(kSubmit, refusal(409, "FORMS.CONTEXT_OPTION_UNAVAILABLE"));
    serveFill(kForm, roomFillJson(false));
    click(u"form-fill-submit"_s);
    settle();
    EXPECT_EQ(hitsOf(kFill), fills + 2);
    ASSERT_TRUE(screen->body());
    FormFieldsEditor* editor = screen->body()->editor();
    EXPECT_EQ(editor->errorOf(u"room"_s),
              en ? u"The option you picked is no longer available — choose another one"_s
                 : u"Выбранный вариант больше недоступен — выберите другой"_s);
    ASSERT_TRUE(shown(u"form-field-room-error"_s));
    EXPECT_TRUE(shown(u"form-fill-error-banner"_s));
    QStringList statuses;
    for (auto* label :
         find(u"form-field-room-option-family"_s)->findChildren<KitLabel*>(u"form-option-status"_s))
      statuses << label->text();
    EXPECT_EQ(statuses, QStringList{en ? u"No seats left"_s : u"Мест нет"_s}) << "the reloaded option";
    const QString name = QStringLiteral("/form_fill_room_reloaded_%1_%2_%3.png")
                             .arg(QString::fromLatin1(look.language), look.dark ? u"dark"_s : u"light"_s)
                             .arg(look.size.width());
    window_->grab().save(QCoreApplication::applicationDirPath() + name);

    click(u"form-field-room-option-family"_s);
    EXPECT_TRUE(editor->errorOf(u"room"_s).has_value()) << "a full room cannot be chosen";
    click(u"form-field-room-option-double"_s);
    answer(kSubmit, ok(testing::submissionRecordJson(kForm)));
    click(u"form-fill-submit"_s);
    settle();
    EXPECT_EQ(hitsOf(kSubmit), sends + 2);
    EXPECT_EQ(lastBody(kSubmit)["answers"]["room"], "double");
    EXPECT_EQ(lastBody(kSubmit)["answers"]["name"], "Anna") << "the reload kept the name";
    stop();
  }
  clearApplicationTheme();
  setApplicationTheme(HalvorenTheme::light());
}

// What the member typed outlives a language change, a refusal whose reload fails (the failure shows in the
// banner above the kept editor) and a retry after it; Back asks before it throws the answers away.
TEST_F(FormFillScreenTest, ALanguageChangeKeepsTheAnswersAndRetranslatesTheForm) {
  FormFillScreen* screen = open({.fields = {formField("name", "text"), formField("sign", "signature")}});
  type(u"name"_s, u"Anna"_s);
  window_->setLocale(QLocale(u"ru"_s));
  settle();
  ASSERT_TRUE(submitButton());
  EXPECT_EQ(submitButton()->label(), u"Отправить"_s);
  answer(kSubmit, ok(testing::submissionRecordJson(kForm)));
  ASSERT_TRUE(screen->body());
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_EQ(lastBody(kSubmit)["answers"]["name"], "Anna") << "the language change kept the typed name";
}

TEST_F(FormFillScreenTest, ARefusalWhoseReloadFailsKeepsTheEditorAndSaysWhyInTheBanner) {
  FormFillScreen* screen = open({.fields = {formField("name", "text")}});
  type(u"name"_s, u"Anna"_s);
  answer(kSubmit, refusal(409, "FORMS.CONTEXT_OPTION_UNAVAILABLE"));
  answer(kFill,
         foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError, u"Connection refused"_s));
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_EQ(hitsOf(kFill), 2);
  EXPECT_FALSE(shown(u"form-fill-error"_s)) << "no error page over the form";
  ASSERT_TRUE(screen->body());
  EXPECT_TRUE(shown(u"form-field-name"_s));
  EXPECT_TRUE(shown(u"form-fill-error-banner"_s));
  EXPECT_EQ(screen->body()->errorText(), std::optional(u"Check your connection and try again."_s));
  answer(kSubmit, ok(testing::submissionRecordJson(kForm)));
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_EQ(lastBody(kSubmit)["answers"]["name"], "Anna") << "the failed reload kept the answers";
}

TEST_F(FormFillScreenTest, BackWithTypedAnswersAsksBeforeDiscardingThem) {
  int closed = 0;
  open({.fields = {formField("name", "text")}}, [&] { ++closed; });
  click(u"top-bar-back"_s);
  settle();
  EXPECT_EQ(closed, 1) << "nothing typed: Back leaves at once";
  type(u"name"_s, u"Anna"_s);
  click(u"top-bar-back"_s);
  settle();
  ASSERT_TRUE(shown(u"form-fill-discard"_s));
  click(u"halvoren-dialog-secondary"_s);
  settle();
  EXPECT_EQ(closed, 1) << "kept editing";
  EXPECT_TRUE(shown(u"form-field-name"_s));
  click(u"top-bar-back"_s);
  settle();
  click(u"form-fill-discard"_s);
  settle();
  EXPECT_EQ(closed, 2);
}

TEST_F(FormFillScreenTest, AFailedLoadSaysWhyAndRetries) {
  answer(kFill, refusal(409, "FORMS.FORM_NOT_PUBLISHED"));
  startForms();
  place(new FormFillScreen(*container_, {.formId = kForm}));
  EXPECT_EQ(find<KitLabel>(u"form-fill-error"_s)->text(), u"The form is no longer accepting responses"_s);
  serveFill(kForm, fillJson(kForm, {.fields = {formField("name", "text")}}));
  click(u"form-fill-error-retry"_s);
  EXPECT_TRUE(shown(u"form-fill-submit"_s));
}

TEST_F(FormFillScreenTest, ErrorsShowInBothThemesAndLanguages) {
  struct Look {
    const char* language;
    bool dark;
    QSize size;
  };
  const std::vector<Look> looks = {
      {"en", false, QSize(1280, 800)}, {"en", true, QSize(700, 800)},  {"en", false, QSize(700, 800)},
      {"en", true, QSize(1280, 800)},  {"ru", false, QSize(700, 800)}, {"ru", true, QSize(1280, 800)},
      {"ru", false, QSize(1280, 800)}, {"ru", true, QSize(700, 800)},
  };
  for (const Look& look : looks) {
    setApplicationTheme(look.dark ? HalvorenTheme::dark() : HalvorenTheme::light());
    FormFillScreen* screen =
        open({.description = "Three days at the lake: bring boots.",
              .fields = {formField("name", "text", true), formField("age", "number", true),
                         formField("shift", "choice_single", true, {"Morning", "Evening"})}},
             {}, look.language, look.size);
    click(u"form-fill-submit"_s);
    ASSERT_TRUE(screen->body());
    const QString required =
        QString::fromLatin1(look.language) == u"ru"_s ? u"Обязательное поле"_s : u"Required field"_s;
    for (const char* key : {"name", "age", "shift"}) {
      EXPECT_EQ(screen->body()->editor()->errorOf(QString::fromLatin1(key)), std::optional(required))
          << key << " " << look.language;
      QWidget* field = find(u"form-field-"_s + QString::fromLatin1(key) + u"-slot"_s);
      ASSERT_TRUE(field && field->isVisible()) << key;
      EXPECT_LE(field->mapTo(screen, QPoint(field->width(), 0)).x(), screen->width()) << key << " clipped";
    }
    const QWidget* error = find(u"form-field-shift-error"_s);
    ASSERT_TRUE(error && error->isVisible()) << look.language;
    EXPECT_EQ(hitsOf(kSubmit), 0);
    const QString name = QStringLiteral("/form_fill_errors_%1_%2_%3.png")
                             .arg(QString::fromLatin1(look.language), look.dark ? u"dark"_s : u"light"_s)
                             .arg(look.size.width());
    window_->grab().save(QCoreApplication::applicationDirPath() + name);
  }
  clearApplicationTheme();
  setApplicationTheme(HalvorenTheme::light());
}

}  // namespace
}  // namespace halvoren

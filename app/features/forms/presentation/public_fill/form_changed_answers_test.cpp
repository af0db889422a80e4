// A form that changes while the member fills it in, on both screens that show its body (the member fill screen
// and the public form's member stage): the reload brings one field removed, one added and a new banner; the
// answers of the fields that are still there stay, one line says that the others went, and the submit sends
// what stayed.

#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/fill/form_fill_screen.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"
#include "app/features/forms/presentation/public_fill/public_form_member_flow.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "app/core/ui/feedback/feedback_inline.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::fillJson;
using testing::formField;

constexpr qint64 kForm = 7;
constexpr qint64 kWorkspace = 3;
const QString kSubmit = u"POST /api/v1/forms/7/submissions"_s;

enum class Host { memberScreen, publicStage };

class FormChangedAnswersTest : public testing::FormsScreenFixture {
 protected:
  // Opens the form on `host` and answers whether its body is there.
  FormFillBody* open(Host host, const char* language) {
    serveFill(kForm, fillJson(kForm, {.fields = {formField("name", "text", true), formField("church", "text"),
                                                 formField("note", "text")}}));
    std::vector<foundation::Override> extra;
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId", "/c/:slug"}));
    extra.push_back(activeWorkspaceIdProvider.overrideWith(
        [](foundation::Ref&) { return std::optional<qint64>(kWorkspace); }));
    startForms(QSize(420, 900), std::move(extra), language);
    if (host == Host::memberScreen) {
      screen_ = place(new FormFillScreen(*container_, {.formId = kForm}));
    } else {
      flow_ = place(new PublicFormMemberFlow(
          *container_, {.slug = u"grace"_s, .formId = kForm, .workspaceId = kWorkspace}));
    }
    settle();
    return body();
  }
  FormFillBody* body() const { return screen_ ? screen_->body() : flow_ ? flow_->body() : nullptr; }
  QString typed(const QString& fieldKey) { return body()->editor()->controllerFor(fieldKey).text(); }

  QPointer<FormFillScreen> screen_;
  QPointer<PublicFormMemberFlow> flow_;
};

TEST_F(FormChangedAnswersTest, AReloadThatChangesTheFormKeepsTheAnswersOfTheFieldsStillThere) {
  struct Case {
    Host host;
    const char* language;
    QString submitKey;
    QString line;
  };
  const std::vector<Case> cases = {
      {Host::memberScreen, "en", u"form-fill-submit"_s,
       u"The form was changed: answers to questions that were removed are gone"_s},
      {Host::publicStage, "ru", u"public-form-submit"_s,
       u"Форма изменилась: ответы на удалённые вопросы не сохранились"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.submitKey.toStdString());
    const int sends = hitsOf(kSubmit);  // the scripted server counts over every case
    ASSERT_TRUE(open(c.host, c.language));
    type(u"name"_s, u"Anna"_s);
    type(u"church"_s, u"Grace"_s);
    type(u"note"_s, u"Vegetarian"_s);
    EXPECT_FALSE(shown(u"form-fill-answers-dropped"_s));

    // The organizer removes "church", adds "diet" and a banner while the member types.
    serveFill(kForm, fillJson(kForm, {.fields = {formField("name", "text", true), formField("note", "text"),
                                                 formField("diet", "text")},
                                      .bannerUrl = "https://cdn.example.org/banner.png"}));
    container_->invalidate(formFillViewProvider(kForm));
    settle();
    ASSERT_TRUE(body());
    ASSERT_TRUE(shown(u"form-field-diet"_s)) << "the reloaded form is on screen";
    EXPECT_FALSE(shown(u"form-field-church"_s));
    EXPECT_EQ(typed(u"name"_s), u"Anna"_s);
    EXPECT_EQ(typed(u"note"_s), u"Vegetarian"_s);
    EXPECT_EQ(typed(u"diet"_s), QString());
    ASSERT_TRUE(shown(u"form-fill-answers-dropped"_s));
    auto* line = find<FeedbackInline>(u"form-fill-answers-dropped"_s);
    ASSERT_TRUE(line);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(line)->text(QAccessible::Name), c.line);
    window_->grab().save(QCoreApplication::applicationDirPath() + u"/form_changed_answers_"_s +
                         QString::fromLatin1(c.language) + u".png"_s);

    answer(kSubmit, ok(testing::submissionRecordJson(kForm)));
    click(c.submitKey);
    settle();
    ASSERT_EQ(hitsOf(kSubmit), sends + 1);
    EXPECT_EQ(lastBody(kSubmit)["answers"], foundation::Json({{"name", "Anna"}, {"note", "Vegetarian"}}));
    stop();
  }
}

TEST_F(FormChangedAnswersTest, AReloadThatDropsOnlyEmptyAnswersSaysNothing) {
  ASSERT_TRUE(open(Host::memberScreen, "en"));
  type(u"name"_s, u"Anna"_s);
  serveFill(kForm, fillJson(kForm, {.fields = {formField("name", "text", true), formField("diet", "text")}}));
  container_->invalidate(formFillViewProvider(kForm));
  settle();
  ASSERT_TRUE(shown(u"form-field-diet"_s));
  EXPECT_EQ(typed(u"name"_s), u"Anna"_s);
  EXPECT_FALSE(shown(u"form-fill-answers-dropped"_s)) << "nothing the member gave went";
}

}  // namespace
}  // namespace halvoren

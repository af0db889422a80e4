// The field editor over small forms: what collectAnswers gives and which errors it shows for each kind of
// field, in both languages; the restored answers; the errors that a pick clears and a typed text keeps; the
// pills rule; the order of a multiple choice; the single-choice sheet and the date picker; a click anywhere on
// a rich context option; the options of a reload.
#include "app/features/forms/presentation/fields/form_fields_editor.h"

#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/calendar/wheel_column.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/forms/presentation/fields/form_fields_test_support.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/locale_resolution.h"

#include <QtGui/QAccessible>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

class FormFieldsEditorTest : public testing::FormFieldsTest {
 protected:
  FormFieldsEditor* open(QList<FormFillField> fields, FormAnswers initial = {},
                         FormFieldOptionsByKey options = {}, const QString& language = u"en"_s) {
    editor_ = show(
        [&](foundation::ProviderContainer& c, QWidget* parent) {
          return new FormFieldsEditor(
              c, fields, options, initial,
              [this](const FormFillField& f, std::function<void()> onChanged, QWidget* p) -> QWidget* {
                fileChanged_[f.key] = std::move(onChanged);
                auto* view = new QWidget(p);
                view->setObjectName(u"form-field-"_s + f.key);
                view->setMinimumHeight(40);
                return view;
              },
              [this](const QString& key) -> std::optional<QList<qint64>> {
                if (!fileIds_.contains(key)) return std::nullopt;
                return fileIds_.value(key);
              },
              parent);
        },
        language);
    return editor_;
  }
  std::optional<FormAnswers> collect() {
    auto answers = editor_->collectAnswers(FormsFieldsStrings::of(editor_));
    settle();
    return answers;
  }
  static FormFieldOptionView option(const QString& value, bool available = true) {
    FormFieldOptionView o;
    o.value = value;
    o.label = value;
    o.available = available;
    return o;
  }

  FormFieldsEditor* editor_ = nullptr;
  QHash<QString, std::function<void()>> fileChanged_;
  QHash<QString, QList<qint64>> fileIds_;
};

TEST_F(FormFieldsEditorTest, NumberFieldsReadCommasAndTellNumbersFromText) {
  struct Case {
    const char* what;
    QString text;
    bool required;
    std::optional<Json> answer;
    QString english;
    QString russian;
  };
  const Case cases[] = {
      {"a decimal comma", u"1,5"_s, true, Json(1.5), {}, {}},
      {"an integer", u"12"_s, true, Json(12), {}, {}},
      {"letters in a required field", u"abc"_s, true, std::nullopt, u"Required field"_s,
       u"Обязательное поле"_s},
      {"letters in an optional field", u"abc"_s, false, std::nullopt, u"Enter a number"_s,
       u"Введите число"_s},
      {"an empty optional field", u""_s, false, std::nullopt, {}, {}},
  };
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    for (const Case& c : cases) {
      open({field(u"age"_s, u"number"_s, c.required)}, {}, {}, language);
      editor_->controllerFor(u"age"_s).setText(c.text);
      const std::optional<FormAnswers> answers = collect();
      const QString expected = language == u"en"_s ? c.english : c.russian;
      if (expected.isEmpty()) {
        ASSERT_TRUE(answers.has_value()) << c.what;
        const Json* value = answers->find(u"age"_s);
        EXPECT_EQ(value ? std::optional<Json>(*value) : std::nullopt, c.answer) << c.what;
        if (value && c.answer) {
          EXPECT_EQ(value->is_number_integer(), c.answer->is_number_integer()) << c.what;
        }
      } else {
        EXPECT_FALSE(answers.has_value()) << c.what;
        EXPECT_EQ(editor_->errorOf(u"age"_s), expected) << c.what << " " << language.toStdString();
        auto* text = qobject_cast<HalvorenTextField*>(find(u"form-field-age"_s));
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->findChild<QWidget*>(u"halvoren-text-field-error"_s), nullptr) << c.what;
      }
    }
  }
}

TEST_F(FormFieldsEditorTest, EachKindAnswersInTheFieldsOrderOnTheWire) {
  fileIds_[u"scan"_s] = {41, 42};
  FormFieldsEditor* editor =
      open({field(u"name"_s, u"text"_s, true), field(u"notes"_s, u"textarea"_s), field(u"blank"_s, u"text"_s),
            field(u"agree"_s, u"checkbox"_s, true), field(u"phone"_s, u"phone"_s),
            field(u"mail"_s, u"email"_s), field(u"scan"_s, u"file"_s, true),
            field(u"tags"_s, u"choice_multi"_s, false, {u"A"_s, u"B"_s, u"C"_s})});
  editor->controllerFor(u"name"_s).setText(u"  Ann  "_s);
  editor->controllerFor(u"notes"_s).setText(u"line one\nline two"_s);
  editor->controllerFor(u"blank"_s).setText(u"    "_s);
  editor->controllerFor(u"phone"_s).setText(u" 12-34 "_s);
  editor->controllerFor(u"mail"_s).setText(u"not an address"_s);
  click(u"form-field-tags-option-B"_s);
  click(u"form-field-tags-option-A"_s);
  const std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value());
  QStringList keys;
  for (const auto& [key, value] : *answers) keys << key;
  EXPECT_EQ(keys,
            (QStringList{u"name"_s, u"notes"_s, u"agree"_s, u"phone"_s, u"mail"_s, u"scan"_s, u"tags"_s}))
      << "blanks only give no answer; the order is the fields'";
  EXPECT_EQ(*answers->find(u"name"_s), Json("Ann"));
  EXPECT_EQ(*answers->find(u"agree"_s), Json(false)) << "a required checkbox never touched answers false";
  EXPECT_EQ(*answers->find(u"phone"_s), Json("12-34"));
  EXPECT_EQ(*answers->find(u"mail"_s), Json("not an address")) << "no format check";
  EXPECT_EQ(*answers->find(u"scan"_s), Json::parse("[41,42]"));
  EXPECT_EQ(*answers->find(u"tags"_s), Json::parse(R"(["B","A"])"));
}

TEST_F(FormFieldsEditorTest, AMultipleChoiceKeepsTheOrderOfChoosing) {
  open({field(u"tags"_s, u"choice_multi"_s, false, {u"A"_s, u"B"_s, u"C"_s})});
  click(u"form-field-tags-option-B"_s);
  click(u"form-field-tags-option-A"_s);
  click(u"form-field-tags-option-B"_s);
  click(u"form-field-tags-option-B"_s);
  const std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value());
  EXPECT_EQ(*answers->find(u"tags"_s), Json::parse(R"(["A","B"])")) << "removed and chosen again: at the end";
}

TEST_F(FormFieldsEditorTest, EightShortOptionsArePillsAndMoreOrLongerAreRows) {
  const QStringList eight = {u"One"_s,  u"Two"_s, u"Three"_s, u"Four"_s,
                             u"Five"_s, u"Six"_s, u"Seven"_s, QString(24, u'x')};
  QStringList nine = eight;
  nine << u"Nine"_s;
  QStringList longOne = {u"Short"_s, QString(25, u'y')};
  open({field(u"eight"_s, u"choice_multi"_s, false, eight), field(u"nine"_s, u"choice_multi"_s, false, nine),
        field(u"long"_s, u"choice_multi"_s, false, longOne)});
  EXPECT_NE(find(u"form-field-eight-pills"_s), nullptr);
  EXPECT_NE(qobject_cast<HalvorenChoicePills*>(find(u"form-field-eight-pills"_s))->pill(u"Three"_s), nullptr);
  EXPECT_EQ(find(u"form-field-nine-pills"_s), nullptr);
  EXPECT_NE(find(u"form-field-nine-rows"_s), nullptr);
  EXPECT_NE(find(u"form-field-long-rows"_s), nullptr);
}

TEST_F(FormFieldsEditorTest, FieldsThatCannotBeEditedShowACardAndAnswerNothing) {
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    open({field(u"sign"_s, u"signature"_s, true), field(u"slot"_s, u"context_choice"_s, true)}, {}, {},
         language);
    QWidget* sign = find(u"form-field-sign-unavailable"_s);
    QWidget* slot = find(u"form-field-slot-unavailable"_s);
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(slot, nullptr);
    QStringList texts;
    for (auto* label : window_->findChildren<KitLabel*>()) texts << label->text();
    if (language == u"en"_s) {
      EXPECT_TRUE(texts.contains(u"The \"\u2068sign\u2069\" field is not available in this app version"_s))
          << texts.join(u'|').toStdString();
      EXPECT_TRUE(texts.contains(u"Options for \"\u2068slot\u2069\" are not available right now"_s));
    } else {
      EXPECT_TRUE(texts.contains(u"Поле «\u2068sign\u2069» недоступно в этой версии приложения"_s));
      EXPECT_TRUE(texts.contains(u"Варианты для поля «\u2068slot\u2069» сейчас недоступны"_s));
    }
    const std::optional<FormAnswers> answers = collect();
    ASSERT_TRUE(answers.has_value()) << "all fields uneditable: an empty map, not none";
    EXPECT_TRUE(answers->isEmpty());
    EXPECT_EQ(editor_->errorOf(u"sign"_s), std::nullopt);
  }
}

TEST_F(FormFieldsEditorTest, ARequiredFileCountsOnlyFinishedUploadsAndItsCardClearsTheError) {
  open({field(u"scan"_s, u"file"_s, true)});
  fileIds_[u"scan"_s] = {};  // still uploading: no finished ids
  EXPECT_FALSE(collect().has_value());
  EXPECT_EQ(editor_->errorOf(u"scan"_s), u"Add at least one file"_s);
  EXPECT_NE(find(u"form-field-scan-error"_s), nullptr);
  QWidget* card = find(u"form-field-scan"_s);
  ASSERT_TRUE(fileChanged_.contains(u"scan"_s));
  fileChanged_[u"scan"_s]();  // a file picked or removed
  settle();
  EXPECT_EQ(find(u"form-field-scan-error"_s), nullptr);
  EXPECT_EQ(find(u"form-field-scan"_s), card) << "the card itself is not rebuilt for its error";
}

TEST_F(FormFieldsEditorTest, InitialAnswersRestoreOnlyWhatFitsTheField) {
  FormAnswers initial;
  initial.insert(u"day"_s, Json("2024-03-05"));
  initial.insert(u"later"_s, Json("tomorrow"));
  initial.insert(u"pick"_s, Json("Z"));
  initial.insert(u"pick2"_s, Json("B"));
  initial.insert(u"many"_s, Json::parse(R"(["C","x","A","C",5])"));
  initial.insert(u"town"_s, Json("Kazan"));
  initial.insert(u"town2"_s, Json::parse(R"({"value":"Kazan","region":"Tatarstan"})"));
  initial.insert(u"scan"_s, Json::parse("[1,2]"));
  initial.insert(u"count"_s, Json(5));
  initial.insert(u"agree"_s, Json(true));
  const QStringList abc = {u"A"_s, u"B"_s, u"C"_s};
  open({field(u"day"_s, u"date"_s), field(u"later"_s, u"date"_s),
        field(u"pick"_s, u"choice_single"_s, false, abc), field(u"pick2"_s, u"choice_single"_s, false, abc),
        field(u"many"_s, u"choice_multi"_s, false, abc), field(u"town"_s, u"city"_s),
        field(u"town2"_s, u"city"_s), field(u"scan"_s, u"file"_s), field(u"count"_s, u"number"_s),
        field(u"agree"_s, u"checkbox"_s)},
       initial);
  EXPECT_EQ(editor_->controllerFor(u"count"_s).text(), u"5"_s);
  const std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value());
  EXPECT_EQ(*answers->find(u"day"_s), Json("2024-03-05"));
  EXPECT_EQ(answers->find(u"later"_s), nullptr);
  EXPECT_EQ(answers->find(u"pick"_s), nullptr) << "not one of its options";
  EXPECT_EQ(*answers->find(u"pick2"_s), Json("B"));
  EXPECT_EQ(*answers->find(u"many"_s), Json::parse(R"(["C","A"])"));
  EXPECT_EQ(answers->find(u"town"_s), nullptr) << "a city answer must be a map";
  EXPECT_EQ(*answers->find(u"town2"_s), Json::parse(R"({"value":"Kazan","region":"Tatarstan"})"));
  EXPECT_EQ(answers->find(u"scan"_s), nullptr) << "files are never restored";
  EXPECT_EQ(*answers->find(u"count"_s), Json(5));
  EXPECT_EQ(*answers->find(u"agree"_s), Json(true));
}

TEST_F(FormFieldsEditorTest, APickClearsItsErrorAtOnceWhileATextFieldKeepsItsUntilTheNextRun) {
  FormFieldOptionsByKey options;
  options.insert(u"slot"_s, {option(u"morning"_s), option(u"evening"_s, false)});
  open({field(u"name"_s, u"text"_s, true), field(u"tags"_s, u"choice_multi"_s, true, {u"A"_s, u"B"_s}),
        field(u"slot"_s, u"context_choice"_s, true, {u"morning"_s, u"evening"_s}),
        field(u"pick"_s, u"choice_single"_s, true, {u"Yes"_s, u"No"_s})},
       {}, options);
  EXPECT_FALSE(collect().has_value());
  for (const QString& key : {u"name"_s, u"tags"_s, u"slot"_s, u"pick"_s})
    EXPECT_EQ(editor_->errorOf(key), u"Required field"_s) << key.toStdString();
  type(u"form-field-name"_s, u"Ann"_s);
  EXPECT_EQ(editor_->errorOf(u"name"_s), u"Required field"_s) << "typing leaves the error";
  click(u"form-field-tags-option-A"_s);
  EXPECT_EQ(find(u"form-field-tags-error"_s), nullptr);
  click(u"form-field-slot-option-evening"_s);
  EXPECT_NE(find(u"form-field-slot-error"_s), nullptr) << "an unavailable option cannot be chosen";
  click(u"form-field-slot-option-morning"_s);
  EXPECT_EQ(find(u"form-field-slot-error"_s), nullptr);

  click(u"form-field-pick"_s);
  ASSERT_NE(find(u"form-choice-pick-No"_s), nullptr);
  click(u"form-choice-pick-No"_s);
  EXPECT_EQ(find(u"form-field-pick-error"_s), nullptr);
  const std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value());
  EXPECT_EQ(*answers->find(u"slot"_s), Json("morning"));
  EXPECT_EQ(*answers->find(u"pick"_s), Json("No"));
  EXPECT_EQ(editor_->errorOf(u"name"_s), std::nullopt) << "the next run replaces every error";
}

// A context option as the retreat's rooms are: a note, a description, tags and people, seats and details.
FormFieldOptionView editorRichOption(const QString& value) {
  FormFieldOptionView o;
  o.value = value;
  o.label = value + u" room with a long title that wraps onto a second line"_s;
  o.note = u"4 beds"_s;
  o.available = true;
  o.seatsLeft = 2;
  o.description = u"A room with a double bed and two single beds, a window to the pines."_s;
  o.tags = {u"Kids welcome"_s, u"Ground floor"_s};
  FormFieldOptionPersonView host;
  host.name = u"Anna Petrova"_s;
  o.people = {host};
  return o;
}

TEST_F(FormFieldsEditorTest, AClickAnywhereOnARichOptionRowChoosesItAndClearsTheShownError) {
  // Where a member may click inside a row: the row takes the click unless a child keeps it for itself.
  const QStringList parts = {u"form-option-label"_s,  u"form-option-description"_s,
                             u"form-option-tags"_s,   u"form-option-people"_s,
                             u"form-option-status"_s, u"form-option-radio-family"_s};
  for (const QString& part : parts) {
    FormFieldOptionsByKey options;
    options.insert(u"room"_s, {editorRichOption(u"double"_s), editorRichOption(u"family"_s)});
    open({field(u"room"_s, u"context_choice"_s, true), field(u"note"_s, u"text"_s)}, {}, options);
    EXPECT_FALSE(collect().has_value());
    ASSERT_NE(find(u"form-field-room-error"_s), nullptr);
    QWidget* row = find(u"form-field-room-option-family"_s);
    ASSERT_NE(row, nullptr);
    QWidget* target = nullptr;
    for (QWidget* child : row->findChildren<QWidget*>(part))
      if (child->isVisible()) target = child;
    ASSERT_NE(target, nullptr) << part.toStdString();
    // Clicked through the window, as a person's click arrives: the window finds the widget under it.
    const QPoint spot = target->mapTo(window_.get(), QPoint(target->width() / 2, target->height() / 2));
    ASSERT_NE(window_->windowHandle(), nullptr);
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, spot);
    settle();
    EXPECT_EQ(editor_->errorOf(u"room"_s), std::nullopt) << part.toStdString();
    EXPECT_EQ(find(u"form-field-room-error"_s), nullptr) << part.toStdString();
    const std::optional<FormAnswers> answers = collect();
    ASSERT_TRUE(answers.has_value()) << part.toStdString();
    EXPECT_EQ(*answers->find(u"room"_s), Json("family")) << part.toStdString();
  }
}

TEST_F(FormFieldsEditorTest, ReloadedOptionsKeepTheOtherAnswersAndDropAChoiceThatIsGone) {
  struct Case {
    const char* what;
    QList<FormFieldOptionView> reloaded;
    std::optional<Json> room;  // the answer after the reload
    bool gone;                 // the field says the choice went
  };
  FormFieldOptionView fullFamily = option(u"family"_s, false);
  fullFamily.unavailableReason = u"NO_SEATS"_s;
  FormFieldOptionView fewerSeats = option(u"family"_s);
  fewerSeats.seatsLeft = 1;
  const std::vector<Case> cases = {
      {"the chosen option still open, with fewer seats",
       {option(u"double"_s), fewerSeats},
       Json("family"),
       false},
      {"the chosen option taken", {option(u"double"_s), fullFamily}, std::nullopt, true},
      {"the chosen option removed", {option(u"double"_s), option(u"dorm"_s)}, std::nullopt, true},
  };
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    for (const Case& c : cases) {
      FormFieldOptionsByKey options;
      options.insert(u"room"_s, {option(u"double"_s), option(u"family"_s)});
      open({field(u"name"_s, u"text"_s, true), field(u"room"_s, u"context_choice"_s, true),
            field(u"meals"_s, u"choice_multi"_s, false, {u"Lunch"_s, u"Dinner"_s})},
           {}, options, language);
      type(u"form-field-name"_s, u"Ann"_s);
      click(u"form-field-meals-option-Dinner"_s);
      click(u"form-field-room-option-family"_s);
      const int nameTop = find(u"form-field-name-slot"_s)->y();
      editor_->setFieldOptions(u"room"_s, c.reloaded);
      settle();
      for (const FormFieldOptionView& o : c.reloaded)
        EXPECT_NE(find(u"form-field-room-option-"_s + o.value), nullptr)
            << c.what << " " << o.value.toStdString();
      const bool familyListed =
          std::any_of(c.reloaded.begin(), c.reloaded.end(),
                      [](const FormFieldOptionView& o) { return o.value == u"family"_s; });
      if (!familyListed) {
        EXPECT_EQ(find(u"form-field-room-option-family"_s), nullptr) << c.what;
      }
      if (c.gone) {
        EXPECT_EQ(editor_->errorOf(u"room"_s),
                  language == u"en"_s ? u"The option you picked is no longer available — choose another one"_s
                                      : u"Выбранный вариант больше недоступен — выберите другой"_s)
            << c.what;
        EXPECT_NE(find(u"form-field-room-error"_s), nullptr) << c.what;
      } else {
        EXPECT_EQ(editor_->errorOf(u"room"_s), std::nullopt) << c.what;
        auto* status =
            find(u"form-field-room-option-family"_s)->findChild<KitLabel*>(u"form-option-status"_s);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->text(), language == u"en"_s ? u"1 seat left"_s : u"Осталось 1 место"_s);
      }
      EXPECT_EQ(find(u"form-field-name-slot"_s)->y(), nameTop) << "the fields keep their places";
      const std::optional<FormAnswers> answers = collect();
      ASSERT_EQ(answers.has_value(), !c.gone) << c.what;
      if (answers) {
        EXPECT_EQ(*answers->find(u"room"_s), *c.room) << c.what;
      }
      EXPECT_EQ(editor_->controllerFor(u"name"_s).text(), u"Ann"_s) << c.what;
      EXPECT_EQ(editor_->errorOf(u"name"_s), std::nullopt) << c.what;
      if (c.gone) {
        // Choosing another one answers again, with the meals and the name as they were.
        click(u"form-field-room-option-double"_s);
        const std::optional<FormAnswers> again = collect();
        ASSERT_TRUE(again.has_value()) << c.what;
        EXPECT_EQ(*again->find(u"room"_s), Json("double"));
        EXPECT_EQ(*again->find(u"meals"_s), Json::parse(R"(["Dinner"])"));
        EXPECT_EQ(*again->find(u"name"_s), Json("Ann"));
      }
    }
  }
}

TEST_F(FormFieldsEditorTest, AContextChoiceThatLosesOrGainsAllItsOptionsChangesItsCardInPlace) {
  FormFieldOptionsByKey options;
  options.insert(u"room"_s, {option(u"double"_s)});
  open(
      {field(u"name"_s, u"text"_s), field(u"room"_s, u"context_choice"_s, true), field(u"note"_s, u"text"_s)},
      {}, options);
  click(u"form-field-room-option-double"_s);
  editor_->setFieldOptions(u"room"_s, {});
  settle();
  EXPECT_NE(find(u"form-field-room-unavailable"_s), nullptr);
  EXPECT_EQ(find(u"form-field-room-option-double"_s), nullptr);
  std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value()) << "a field without options is neither answered nor required";
  EXPECT_EQ(answers->find(u"room"_s), nullptr);
  EXPECT_EQ(editor_->errorOf(u"room"_s), std::nullopt);

  editor_->setFieldOptions(u"room"_s, {option(u"dorm"_s)});
  settle();
  EXPECT_EQ(find(u"form-field-room-unavailable"_s), nullptr);
  QWidget* dorm = find(u"form-field-room-option-dorm"_s);
  ASSERT_NE(dorm, nullptr);
  const int dormY = dorm->mapTo(editor_, QPoint()).y();
  EXPECT_GT(dormY, find(u"form-field-name"_s)->mapTo(editor_, QPoint()).y());
  EXPECT_LT(dormY, find(u"form-field-note"_s)->mapTo(editor_, QPoint()).y()) << "between its neighbours";
  EXPECT_FALSE(collect().has_value()) << "required again";
  click(u"form-field-room-option-dorm"_s);
  answers = collect();
  ASSERT_TRUE(answers.has_value());
  EXPECT_EQ(*answers->find(u"room"_s), Json("dorm"));
}

TEST_F(FormFieldsEditorTest, TheChoiceSheetMarksTheChosenOptionAndClosingItChangesNothing) {
  open({field(u"pick"_s, u"choice_single"_s, false, {u"Yes"_s, u"No"_s})});
  click(u"form-field-pick"_s);
  click(u"form-choice-pick-Yes"_s);
  click(u"form-field-pick"_s);
  EXPECT_NE(find(u"form-choice-pick-Yes"_s)->findChild<QWidget*>(), nullptr)
      << "the chosen row has its check";
  for (auto* route : window_->findChildren<ModalRoute*>()) route->close();
  settle();
  const std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value());
  EXPECT_EQ(*answers->find(u"pick"_s), Json("Yes"));
}

// By keyboard alone: Return on a single choice's row opens its sheet at the current option, Down and Return pick
// the next one, and the keyboard is back on the field's row, which now shows it, not on the next field.
TEST_F(FormFieldsEditorTest, AChoiceMadeByKeyboardLeavesTheKeyboardOnItsField) {
  FormAnswers initial;
  initial.insert(u"pick"_s, Json("Yes"));
  open({field(u"pick"_s, u"choice_single"_s, false, {u"Yes"_s, u"No"_s, u"Maybe"_s}),
        field(u"note"_s, u"text"_s, false)},
       initial);
  QApplication::setActiveWindow(window_.get());
  QWidget* row = find(u"form-field-pick"_s);
  ASSERT_NE(row, nullptr);
  row->setFocus(Qt::TabFocusReason);
  QTest::keyClick(row, Qt::Key_Return);
  settle();
  QWidget* onSheet = QApplication::focusWidget();
  ASSERT_NE(onSheet, nullptr);
  EXPECT_EQ(onSheet->objectName(), u"form-choice-pick-Yes"_s) << "the sheet starts on the current option";
  QTest::keyClick(onSheet, Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  const std::optional<FormAnswers> answers = collect();
  ASSERT_TRUE(answers.has_value());
  EXPECT_EQ(*answers->find(u"pick"_s), Json("No"));
  QWidget* focused = QApplication::focusWidget();
  QWidget* shown = find(u"form-field-pick"_s);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(focused && (focused == shown || shown->isAncestorOf(focused)))
      << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing");
}

// A Submit refused for an error moves the keyboard to the first field that has one (a reader hears that field
// and its error), whatever kind of field it is, rather than leaving it on the button, or letting it fall to
// the window's first control when the rows are rebuilt.
TEST_F(FormFieldsEditorTest, ARefusedSubmitPutsTheKeyboardOnTheFirstFieldWithAnError) {
  const struct {
    const char* what;
    QList<FormFillField> fields;
    QHash<QString, QString> typed;
    QString firstError;
  } cases[] = {
      {"a text field", {field(u"note"_s, u"text"_s), field(u"name"_s, u"text"_s, true)}, {}, u"name"_s},
      {"a choice row before a text field",
       {field(u"note"_s, u"text"_s), field(u"pick"_s, u"choice_single"_s, true, {u"Yes"_s, u"No"_s}),
        field(u"name"_s, u"text"_s, true)},
       {{u"note"_s, u"hi"_s}},
       u"pick"_s},
      {"a date row",
       {field(u"name"_s, u"text"_s), field(u"day"_s, u"date"_s, true)},
       {{u"name"_s, u"Ann"_s}},
       u"day"_s},
      {"a number that is no number, above a required field",
       {field(u"count"_s, u"number"_s), field(u"name"_s, u"text"_s, true)},
       {{u"count"_s, u"many"_s}},
       u"count"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.fields);
    QApplication::setActiveWindow(window_.get());
    auto* submit = new KitTextButton(window_.get());
    submit->setObjectName(u"submit"_s);
    submit->setText(u"Submit"_s);
    submit->setOnTap([] {});
    submit->show();
    for (auto it = c.typed.cbegin(); it != c.typed.cend(); ++it)
      type(u"form-field-"_s + it.key(), it.value());
    submit->setFocus(Qt::TabFocusReason);
    ASSERT_FALSE(collect().has_value());
    QWidget* focused = QApplication::focusWidget();
    QWidget* shown = find(u"form-field-"_s + c.firstError);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(focused && (focused == shown || shown->isAncestorOf(focused)))
        << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing")
        << ", not on form-field-" << c.firstError.toStdString();
    QAccessibleInterface* heard = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Description), editor_->errorOf(c.firstError).value_or(u"(no error)"_s))
        << "a reader hears " << heard->text(QAccessible::Name).toStdString()
        << " with no word of why the form was refused";
  }
}

// Space on a pill of a multiple choice chooses it, or leaves it, in place: the keyboard stays on that pill, not
// on the field's first pill, and goes nowhere on the way, and a reader is told the pill's state turned (a
// pill built again in its place was heard only as a new control, with no word of its state).
TEST_F(FormFieldsEditorTest, APillToggledByKeyboardKeepsTheKeyboard) {
  open({field(u"meals"_s, u"choice_multi"_s, false, {u"Breakfast"_s, u"Lunch"_s, u"Dinner"_s}),
        field(u"note"_s, u"text"_s, false)});
  QApplication::setActiveWindow(window_.get());
  const auto pills = [this] { return qobject_cast<HalvorenChoicePills*>(find(u"form-field-meals-pills"_s)); };
  ASSERT_NE(pills(), nullptr);
  for (const QString& option : {u"Lunch"_s, u"Lunch"_s, u"Dinner"_s}) {
    SCOPED_TRACE(option.toStdString());
    QWidget* pill = pills()->pill(option);
    pill->setFocus(Qt::TabFocusReason);
    const bool wasChosen = pills()->isSelected(option);
    QStringList focusedOnTheWay;
    const QMetaObject::Connection watch = QObject::connect(
        qApp, &QApplication::focusChanged,
        [&](QWidget*, QWidget* now) { focusedOnTheWay << (now ? now->objectName() : u"(nothing)"_s); });
    testing::AccessibleEventRecorder heard;
    QTest::keyClick(pill, Qt::Key_Space);
    settle();
    QObject::disconnect(watch);
    EXPECT_NE(pills()->isSelected(option), wasChosen) << "Space did not toggle the pill";
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused, pills()->pill(option))
        << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing");
    EXPECT_EQ(focusedOnTheWay, QStringList())
        << "the keyboard went " << focusedOnTheWay.join(u" → "_s).toStdString();
    EXPECT_TRUE(heard.lastChange(pills()->pill(option)).checked) << "the pill's turn was not told";
  }
}

// The key of the form's control that has the keyboard: its own, else its nearest parent's (a text field's
// editor lies inside the field's plate).
QString focusedKey() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (w->objectName().startsWith(u"form-"_s)) return w->objectName();
  return u"(nothing)"_s;
}

// By keyboard, in a form between a control above it and a Submit made after it: a row given its value on
// its sheet (a date's Done, a choice) keeps its place in the Tab order, so Tab goes on to the next row and
// Shift+Tab back to the one before, not to the window's other controls.
TEST_F(FormFieldsEditorTest, TabAfterAPickersDoneGoesOnToTheNextRow) {
  struct Case {
    const char* picker;
    QString row;
    std::function<void(QWidget* window)> done;
  };
  const Case cases[] = {
      {"a date's Done", u"form-field-day"_s,
       [](QWidget* window) {
         window->findChild<WheelColumn*>(u"halvoren-date-wheel-day"_s)->turnBy(1);
         QTest::mouseClick(window->findChild<KitTextButton*>(u"halvoren-date-picker-done"_s), Qt::LeftButton);
       }},
      {"a choice", u"form-field-pick"_s,
       [](QWidget*) {
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
       }},
  };
  const QStringList order = {u"form-top"_s,        u"form-field-name"_s, u"form-field-day"_s,
                             u"form-field-pick"_s, u"form-field-note"_s, u"form-submit"_s};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picker);
    show([&](foundation::ProviderContainer& co, QWidget* parent) {
      auto* column = new QVBoxLayout(parent);
      auto* top = new KitTextButton(parent);
      top->setObjectName(u"form-top"_s);
      top->setText(u"Top"_s);
      column->addWidget(top);
      editor_ = new FormFieldsEditor(
          co,
          {field(u"name"_s, u"text"_s), field(u"day"_s, u"date"_s),
           field(u"pick"_s, u"choice_single"_s, false, {u"Yes"_s, u"No"_s}), field(u"note"_s, u"text"_s)},
          {}, {}, {}, {}, parent);
      column->addWidget(editor_);
      auto* submit = new KitTextButton(parent);
      submit->setObjectName(u"form-submit"_s);
      submit->setText(u"Submit"_s);
      column->addWidget(submit);
      return top;
    });
    QApplication::setActiveWindow(window_.get());
    const int at = int(order.indexOf(c.row));
    QWidget* row = find(c.row);
    ASSERT_NE(row, nullptr);
    row->setFocus(Qt::TabFocusReason);
    QTest::keyClick(row, Qt::Key_Return);
    settle();
    // On its way back the keyboard visits no other row: a reader would say it, and a text field there would
    // keep its label raised as for typing.
    QStringList visited;
    const QMetaObject::Connection changes =
        QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* now) {
          if (ModalRoute::of(now)) return;  // the sheet's own controls
          for (QWidget* w = now; w; w = w->parentWidget()) {
            if (w->objectName().startsWith(u"form-"_s)) {
              if (w->objectName() != c.row) visited << w->objectName();
              break;
            }
          }
        });
    c.done(window_.get());
    settle();
    QObject::disconnect(changes);
    ASSERT_EQ(focusedKey(), c.row) << "the keyboard is back on the row";
    EXPECT_EQ(visited, QStringList{}) << "the keyboard passed other rows on its way back";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusedKey(), order[at + 1]) << "Tab goes on to the next row";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(focusedKey(), order[at - 1]) << "Shift+Tab from the row goes to the one before";
  }
}

// A form's page is made on its own, its fields and then its Submit, and joins its window after (the form's
// data came once the screen showed): the fields, made again as the form learns the window's language, take
// their place in the Tab order as they are made, before the Submit. Left where they were made, at the end of
// the window's chain, they would be reached only after Submit.
TEST_F(FormFieldsEditorTest, FieldsMadeAgainAsTheFormJoinsItsWindowComeBeforeItsSubmitInTheTabOrder) {
  const auto button = [](const QString& key, const QString& text, QWidget* parent) {
    auto* b = new KitTextButton(parent);
    b->setObjectName(key);
    b->setText(text);
    b->setOnTap([] {});
    return b;
  };
  QVBoxLayout* column = nullptr;
  show(
      [&](foundation::ProviderContainer&, QWidget* parent) {
        column = new QVBoxLayout(parent);
        auto* top = button(u"form-top"_s, u"Top"_s, parent);
        column->addWidget(top);
        return top;
      },
      u"ru"_s);
  auto* page = new QWidget;
  auto* pageColumn = new QVBoxLayout(page);
  editor_ = new FormFieldsEditor(container(), {field(u"name"_s, u"text"_s), field(u"note"_s, u"text"_s)}, {},
                                 {}, {}, {}, page);
  pageColumn->addWidget(editor_);
  pageColumn->addWidget(button(u"form-submit"_s, u"Submit"_s, page));
  column->addWidget(page);  // joins the Russian window: the fields are made again
  page->show();
  settle();
  QApplication::setActiveWindow(window_.get());
  find(u"form-top"_s)->setFocus(Qt::TabFocusReason);
  QStringList walked;
  for (int step = 0; step < 4; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << focusedKey();
  }
  EXPECT_EQ(walked,
            (QStringList{u"form-field-name"_s, u"form-field-note"_s, u"form-submit"_s, u"form-top"_s}))
      << "Tab from the control above the form walked " << walked.join(u" → "_s).toStdString();
}

TEST_F(FormFieldsEditorTest, APickedDateAnswersItsCalendarDayAndShowsItInTheLanguage) {
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    FormAnswers initial;
    initial.insert(u"day"_s, Json("2024-03-01"));
    open({field(u"day"_s, u"date"_s, true)}, initial, {}, language);
    click(u"form-field-day"_s);
    auto* sheet = window_->findChild<HalvorenDatePickerSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selected().date(), QDate(2024, 3, 1)) << "starts at the field's date";
    window_->findChild<WheelColumn*>(u"halvoren-date-wheel-day"_s)->turnBy(4);
    QTest::mouseClick(window_->findChild<KitTextButton*>(u"halvoren-date-picker-done"_s), Qt::LeftButton);
    settle();
    const std::optional<FormAnswers> answers = collect();
    ASSERT_TRUE(answers.has_value());
    EXPECT_EQ(*answers->find(u"day"_s), Json("2024-03-05"));
    auto* value = qobject_cast<KitLabel*>(find(u"form-field-day-value"_s));
    ASSERT_NE(value, nullptr);
    QString shown = value->text();
    shown.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');  // ICU's no-break spaces
    EXPECT_EQ(shown, language == u"en"_s ? u"Mar 5, 2024"_s : u"5 мар. 2024 г."_s);
  }
}

TEST_F(FormFieldsEditorTest, RowsShowTheirPlaceholderUntilAValueIsChosen) {
  for (const QString& language : {u"en"_s, u"ru"_s}) {
    open({field(u"day"_s, u"date"_s), field(u"pick"_s, u"choice_single"_s, false, {u"A"_s}),
          field(u"town"_s, u"city"_s)},
         {}, {}, language);
    const bool en = language == u"en"_s;
    EXPECT_EQ(qobject_cast<KitLabel*>(find(u"form-field-day-value"_s))->text(),
              en ? u"Not selected"_s : u"Не выбрано"_s);
    EXPECT_EQ(qobject_cast<KitLabel*>(find(u"form-field-pick-value"_s))->text(),
              en ? u"Not selected"_s : u"Не выбрано"_s);
    EXPECT_EQ(qobject_cast<KitLabel*>(find(u"form-field-town-value"_s))->text(),
              en ? u"Not set"_s : u"Не указан"_s);
  }
}

TEST_F(FormFieldsEditorTest, APickThatEndsAfterTheEditorIsGoneIsDropped) {
  open({field(u"pick"_s, u"choice_single"_s, true, {u"Yes"_s, u"No"_s}), field(u"day"_s, u"date"_s)});
  click(u"form-field-pick"_s);
  QWidget* row = find(u"form-choice-pick-No"_s);
  ASSERT_NE(row, nullptr);
  delete editor_;  // the screen went away while the sheet was open
  editor_ = nullptr;
  settle();
  foundation::testing::clickCentre(row, u"row"_s);
  settle();
  for (auto* route : window_->findChildren<ModalRoute*>()) route->close();
  settle();
  SUCCEED() << "nothing of the editor was touched";
}

TEST_F(FormFieldsEditorTest, AnEditorMadeBeforeItJoinsItsWindowSpeaksTheWindowsLanguage) {
  FormFieldsEditor* editor = nullptr;
  show(
      [&](foundation::ProviderContainer& c, QWidget* parent) {
        editor = new FormFieldsEditor(c, {field(u"day"_s, u"date"_s, true), field(u"sign"_s, u"signature"_s)},
                                      {}, {}, {}, {}, nullptr);
        editor->controllerFor(u"unused"_s);
        editor->setParent(parent);
        editor->show();
        return editor;
      },
      u"ru"_s);
  EXPECT_EQ(qobject_cast<KitLabel*>(find(u"form-field-day-value"_s))->text(), u"Не выбрано"_s);
  EXPECT_FALSE(editor->collectAnswers(FormsFieldsStrings::of(editor)).has_value());
  settle();
  EXPECT_EQ(editor->errorOf(u"day"_s), u"Обязательное поле"_s);
}

}  // namespace
}  // namespace halvoren

// FormFieldsEditor: the editing controls of a form's fields, in the form's order, and the answers they hold.
// Text, multi-line, number, phone and e-mail fields are text fields; a date, a single choice and a city are
// rows that open a picker; a multiple choice shows pills (at most 8 short options) or check rows; a checkbox
// is a row with a switch; a context choice is a card of option rows with seats and details; a file field is
// the host's view (formFileFieldBuilder). A type this client does not know, or a context choice without
// options, is a card saying so and is never answered.
//
//   auto* editor = new FormFieldsEditor(container, fill.fields, fill.fieldOptions, fill.prefillAnswers(),
//                                       formFileFieldBuilder(container, formId),
//                                       [uploads](const QString& key) { return uploads->readyIds(key); }, this);
//   if (std::optional<FormAnswers> answers = editor->collectAnswers(FormsFieldsStrings::of(this))) send(*answers);
//
// collectAnswers validates every editable field, shows this run's errors under the fields (those of the last
// run go) and gives the answers keyed by field key in the fields' order — only when no field has an error;
// with an error, the keyboard goes to the first field that has one.
// Picking a date, an option or a city, or toggling a multiple-choice option, clears that field's error at
// once; typing and moving a switch leave it until the next run. Initial answers are applied once.
//
// setFieldOptions gives a context choice the options of a reload (after the server said a chosen option had
// just gone): the field shows them and every other answer stays; a choice that is gone, or can no longer be
// chosen, is dropped and the field says so under it.
//
// Keys: "form-field-<key>" (text field, row, checkbox row), "form-field-<key>-error", "form-field-<key>-option-
// <option>" (pills, multiple-choice and context rows), "form-choice-<key>-<option>" (the single-choice sheet),
// "form-field-<key>-unavailable". UI thread only; the container outlives the editor; a picker result that
// arrives after the editor is gone is dropped.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/forms/domain/form_answers.h"
#include "app/features/forms/domain/form_city_answer.h"
#include "app/features/forms/domain/form_fill.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class FormsFieldsStrings;
class HalvorenTextField;

namespace foundation {
class ProviderContainer;
}

// Builds the view of a file field; the editor passes a callback that clears the field's error.
using FormFileFieldBuilder =
    std::function<QWidget*(const FormFillField& field, std::function<void()> onChanged, QWidget* parent)>;
// The answer of a file field: the media upload ids of its finished files; none or empty when there are none.
using FormFileValue = std::function<std::optional<QList<qint64>>(const QString& fieldKey)>;

class FormFieldsEditor : public QWidget {
  Q_OBJECT

 public:
  FormFieldsEditor(foundation::ProviderContainer& container, QList<FormFillField> fields,
                   FormFieldOptionsByKey fieldOptions, FormAnswers initialAnswers,
                   FormFileFieldBuilder fileFieldBuilder, FormFileValue fileValue, QWidget* parent = nullptr);
  ~FormFieldsEditor() override;

  std::optional<FormAnswers> collectAnswers(const FormsFieldsStrings& localizations);
  // Whether any answer differs from what the editor was given (a typed text, a pick, a finished file).
  bool hasEdits() const;
  // Every answer as it stands, for another editor of the same form to take over: texts as typed (empty
  // ones too), picks as restoreAnswers reads them; files are not in it (their uploads are the form's own).
  FormAnswers draft() const;
  // Replaces every answer with the draft's (a field the draft lacks is empty); they count as edits.
  void takeDraft(const FormAnswers& draft);

  // Whether the field has a control (fillable, and a context choice with options).
  bool isEditable(const FormFillField& field) const;
  // The error shown under the field, if any.
  std::optional<QString> errorOf(const QString& fieldKey) const;
  // The field's text controller, made when first needed.
  TextEditingController& controllerFor(const QString& fieldKey);
  // Replaces the options of the context-choice field `fieldKey`; the same options again change nothing.
  void setFieldOptions(const QString& fieldKey, QList<FormFieldOptionView> options);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  struct FieldSlot {
    QWidget* host = nullptr;
    QVBoxLayout* layout = nullptr;
    QWidget* view = nullptr;
    QWidget* below = nullptr;
    HalvorenTextField* text = nullptr;
  };

  void restoreAnswers(const FormAnswers& initialAnswers);
  void buildAll();
  // Builds the field's slot into the editor's column at `layoutIndex` (-1: at the end).
  void buildSlot(int index, int layoutIndex = -1);
  // Replaces the field's slot in place (its editability changed).
  void rebuildSlot(int index);
  void refreshSlot(int index);
  void refreshKey(const QString& fieldKey);
  // Puts the keyboard on the first field with an error, so that a Submit refused is heard where it matters.
  void focusFirstError();
  QWidget* buildView(const FormFillField& field);
  QWidget* buildBelow(const FormFillField& field);
  QWidget* rowField(const FormFillField& field, const std::optional<QString>& value,
                    const QString& placeholder, std::function<void()> onTap, bool flexibleTrailing = false);
  QWidget* checkboxField(const FormFillField& field);
  QWidget* contextChoiceField(const FormFillField& field);
  const QList<FormFieldOptionView>& contextOptionsOf(const QString& fieldKey) const;
  std::optional<foundation::Json> rawValue(const FormFillField& field) const;
  std::optional<foundation::Json> textValue(const FormFillField& field) const;
  void toggleChoiceOption(const QString& fieldKey, const QString& option);
  void selectContextOption(const QString& fieldKey, const QString& value);
  void clearError(const QString& fieldKey);
  int indexOf(const QString& fieldKey) const;

  QCoro::Task<> pickChoice(QString fieldKey);
  QCoro::Task<> pickDate(QString fieldKey);
  QCoro::Task<> pickCity(QString fieldKey);

  foundation::ProviderContainer& container_;
  QList<FormFillField> fields_;
  FormFieldOptionsByKey fieldOptions_;
  FormFileFieldBuilder fileFieldBuilder_;
  FormFileValue fileValue_;

  std::map<QString, std::unique_ptr<TextEditingController>> controllers_;
  QHash<QString, QString> singleChoices_;
  QHash<QString, QList<QString>> multiChoices_;
  QHash<QString, bool> checks_;
  QHash<QString, QDate> dates_;
  QHash<QString, FormCityAnswer> cities_;
  QHash<QString, QString> errors_;
  // Each editable field's answer as given, to tell the member's own edits apart.
  QHash<QString, std::optional<foundation::Json>> given_;

  QVBoxLayout* layout_;
  QList<FieldSlot> fieldSlots_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren

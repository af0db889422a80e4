// FormFieldsEditor: the answers: restoring given ones, the draft and its edits, each field's value and the
// answers collected for a submit with their errors. The fields' widgets are in form_fields_editor.cpp.
#include "app/features/forms/domain/form_number_answer.h"
#include "app/features/forms/presentation/fields/form_field_rules.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"
#include "app/l10n/forms_fields_strings.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The text a restored answer puts into a text field: a string as it is, any other value as JSON writes it.
QString editorTextOf(const foundation::Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

}  // namespace

bool FormFieldsEditor::hasEdits() const {
  for (const FormFillField& field : fields_) {
    if (!isEditable(field)) continue;
    if (rawValue(field) != given_.value(field.key)) return true;
  }
  return false;
}

FormAnswers FormFieldsEditor::draft() const {
  FormAnswers out;
  for (const FormFillField& field : fields_) {
    if (!isEditable(field) || field.type == u"file"_s) continue;
    const auto text = controllers_.find(field.key);
    if (text != controllers_.end() && text->second) {
      out.insert(field.key, foundation::Json(text->second->text().toStdString()));
    } else if (std::optional<foundation::Json> value = rawValue(field)) {
      out.insert(field.key, std::move(*value));
    }
  }
  return out;
}

void FormFieldsEditor::takeDraft(const FormAnswers& draft) {
  for (const FormFillField& field : fields_) {
    if (!isEditable(field) || field.type == u"file"_s) continue;
    dates_.remove(field.key);
    singleChoices_.remove(field.key);
    multiChoices_.remove(field.key);
    checks_.remove(field.key);
    cities_.remove(field.key);
    if (const auto text = controllers_.find(field.key); text != controllers_.end() && text->second)
      text->second->setText(QString());
  }
  restoreAnswers(draft);
  for (int i = 0; i < fields_.size(); ++i) refreshSlot(i);
}

void FormFieldsEditor::restoreAnswers(const FormAnswers& initialAnswers) {
  for (const FormFillField& field : fields_) {
    if (!isEditable(field)) continue;
    const foundation::Json* value = initialAnswers.find(field.key);
    if (!value || value->is_null()) continue;
    const QString& type = field.type;
    if (type == u"file"_s) continue;  // files are never restored
    if (type == u"date"_s) {
      if (!value->is_string()) continue;
      if (const std::optional<QDate> date = parseFormDate(QString::fromStdString(value->get<std::string>())))
        dates_.insert(field.key, *date);
    } else if (type == u"choice_single"_s || type == u"context_choice"_s) {
      if (!value->is_string()) continue;
      const QString text = QString::fromStdString(value->get<std::string>());
      if (field.options.contains(text)) singleChoices_.insert(field.key, text);
    } else if (type == u"choice_multi"_s) {
      if (!value->is_array()) continue;
      QList<QString> chosen;
      for (const foundation::Json& item : *value) {
        if (!item.is_string()) continue;
        const QString text = QString::fromStdString(item.get<std::string>());
        if (field.options.contains(text) && !chosen.contains(text)) chosen.append(text);
      }
      multiChoices_.insert(field.key, chosen);
    } else if (type == u"checkbox"_s) {
      if (value->is_boolean()) checks_.insert(field.key, value->get<bool>());
    } else if (type == u"city"_s) {
      if (std::optional<FormCityAnswer> city = FormCityAnswer::parse(*value))
        cities_.insert(field.key, *city);
    } else {
      TextEditingController& controller = controllerFor(field.key);
      controller.setText(editorTextOf(*value));
    }
  }
}

std::optional<foundation::Json> FormFieldsEditor::textValue(const FormFillField& field) const {
  const auto it = controllers_.find(field.key);
  if (it == controllers_.end() || !it->second) return std::nullopt;
  const QString trimmed = it->second->text().trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return foundation::Json(trimmed.toStdString());
}

std::optional<foundation::Json> FormFieldsEditor::rawValue(const FormFillField& field) const {
  const QString& key = field.key;
  const QString& type = field.type;
  if (type == u"file"_s) {
    const std::optional<QList<qint64>> ids = fileValue_ ? fileValue_(key) : std::nullopt;
    if (!ids || ids->isEmpty()) return std::nullopt;
    foundation::Json list = foundation::Json::array();
    for (qint64 id : *ids) list.push_back(id);
    return list;
  }
  if (type == u"date"_s) {
    if (!dates_.contains(key)) return std::nullopt;
    return foundation::Json(formDateWire(dates_.value(key)).toStdString());
  }
  if (type == u"choice_single"_s || type == u"context_choice"_s) {
    if (!singleChoices_.contains(key)) return std::nullopt;
    return foundation::Json(singleChoices_.value(key).toStdString());
  }
  if (type == u"choice_multi"_s) {
    const QList<QString> chosen = multiChoices_.value(key);
    if (chosen.isEmpty()) return std::nullopt;
    foundation::Json list = foundation::Json::array();
    for (const QString& option : chosen) list.push_back(option.toStdString());
    return list;
  }
  if (type == u"checkbox"_s) return foundation::Json(checks_.value(key, false));
  if (type == u"city"_s) {
    if (!cities_.contains(key)) return std::nullopt;
    return cities_.value(key).toWire();
  }
  return textValue(field);
}

std::optional<FormAnswers> FormFieldsEditor::collectAnswers(const FormsFieldsStrings& localizations) {
  FormAnswers answers;
  QHash<QString, QString> errors;
  for (const FormFillField& field : fields_) {
    if (!isEditable(field)) continue;
    std::optional<foundation::Json> value;
    if (field.type == u"number"_s) {
      const auto it = controllers_.find(field.key);
      const QString text = it != controllers_.end() && it->second ? it->second->text() : QString();
      if (!text.trimmed().isEmpty()) {
        value = formNumberAnswer(text);
        if (!value) errors.insert(field.key, localizations.formFieldsEnterNumber());
      }
    } else {
      value = rawValue(field);
    }
    if (value) {
      answers.insert(field.key, std::move(*value));
    } else if (field.required) {
      errors.insert(field.key, field.type == u"file"_s ? localizations.formFieldsAddFileRequired()
                                                       : localizations.formFieldsRequired());
    }
  }
  errors_ = errors;
  for (int i = 0; i < fields_.size(); ++i) refreshSlot(i);
  if (!errors.isEmpty()) {
    focusFirstError();
    return std::nullopt;
  }
  return answers;
}

}  // namespace halvoren

#include "app/features/forms/presentation/fields/form_fields_editor.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_error.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/forms/presentation/fields/form_choice_options.h"
#include "app/features/forms/presentation/fields/form_field_rules.h"
#include "app/features/forms/presentation/fields/form_option_details_sheet.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kEditorFieldGap = 16;
constexpr int kEditorCaptionGap = 6;
constexpr int kEditorInset = 16;
constexpr int kEditorPillsInset = 6;
constexpr int kEditorBelowInset = 4;  // where a text field puts its own error line

bool editorIsTextType(const QString& type) {
  return type == u"text"_s || type == u"textarea"_s || type == u"number"_s || type == u"phone"_s ||
         type == u"email"_s;
}

QString editorKey(const FormFillField& field) { return u"form-field-"_s + field.key; }

KitLabel* editorSmallText(const QString& text, KitLabel::ColorOf color, QWidget* parent = nullptr) {
  auto* label = new KitLabel(text, TextStyles::footnote, std::move(color), parent);
  label->setMaxLines(6);
  return label;
}

QColor editorSecondary(const QWidget* w) { return kitColors(w).labelSecondary; }
QColor editorMuted(const QWidget* w) { return kitColors(w).labelTertiary; }

// Removes a widget from the screen now and deletes it once the event that may still be running in it ends.
void editorRetire(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  widget->deleteLater();
}

}  // namespace

FormFieldsEditor::FormFieldsEditor(foundation::ProviderContainer& container, QList<FormFillField> fields,
                                   FormFieldOptionsByKey fieldOptions, FormAnswers initialAnswers,
                                   FormFileFieldBuilder fileFieldBuilder, FormFileValue fileValue,
                                   QWidget* parent)
    : QWidget(parent),
      container_(container),
      fields_(std::move(fields)),
      fieldOptions_(std::move(fieldOptions)),
      fileFieldBuilder_(std::move(fileFieldBuilder)),
      fileValue_(std::move(fileValue)),
      layout_(new QVBoxLayout(this)) {
  setObjectName(u"form-fields-editor"_s);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(kEditorFieldGap);
  restoreAnswers(initialAnswers);
  for (const FormFillField& field : fields_) {
    if (isEditable(field) && field.type != u"file"_s) given_.insert(field.key, rawValue(field));
  }
  buildAll();
}

FormFieldsEditor::~FormFieldsEditor() {
  lifetime_.end();
  // The text fields refer to the controllers: they go first.
  for (FieldSlot& slot : fieldSlots_) delete slot.host;
  fieldSlots_.clear();
}

const QList<FormFieldOptionView>& FormFieldsEditor::contextOptionsOf(const QString& fieldKey) const {
  static const QList<FormFieldOptionView> none;
  const QList<FormFieldOptionView>* options = fieldOptions_.find(fieldKey);
  return options ? *options : none;
}

bool FormFieldsEditor::isEditable(const FormFillField& field) const {
  if (!field.isFillable()) return false;
  if (field.type == u"context_choice"_s) return !contextOptionsOf(field.key).isEmpty();
  return true;
}

std::optional<QString> FormFieldsEditor::errorOf(const QString& fieldKey) const {
  if (!errors_.contains(fieldKey)) return std::nullopt;
  return errors_.value(fieldKey);
}

TextEditingController& FormFieldsEditor::controllerFor(const QString& fieldKey) {
  auto& slot = controllers_[fieldKey];
  if (!slot) slot = std::make_unique<TextEditingController>();
  return *slot;
}

int FormFieldsEditor::indexOf(const QString& fieldKey) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].key == fieldKey) return i;
  return -1;
}

void FormFieldsEditor::buildAll() {
  for (int i = 0; i < fields_.size(); ++i) {
    fieldSlots_.append(FieldSlot{});
    buildSlot(i);
    // Built again after the form's Submit was made (the form joined its window and learnt its language, or
    // the language changed), the fields would come after it.
    takeTabChainPlace(fieldSlots_[i].host);
  }
}

void FormFieldsEditor::rebuildSlot(int index) {
  QWidget* old = fieldSlots_[index].host;
  const int at = layout_->indexOf(old);
  editorRetire(old);
  buildSlot(index, at);
  takeTabChainPlace(fieldSlots_[index].host);
}

void FormFieldsEditor::setFieldOptions(const QString& fieldKey, QList<FormFieldOptionView> options) {
  const int index = indexOf(fieldKey);
  if (index < 0 || fields_[index].type != u"context_choice"_s) return;
  if (contextOptionsOf(fieldKey) == options) return;
  const FormFillField& field = fields_[index];
  const bool wasEditable = isEditable(field);
  fieldOptions_.insert(fieldKey, std::move(options));
  if (!isEditable(field)) {
    // No options left: the field is a card saying so, never answered.
    singleChoices_.remove(fieldKey);
    errors_.remove(fieldKey);
  } else if (singleChoices_.contains(fieldKey)) {
    const QString chosen = singleChoices_.value(fieldKey);
    const QList<FormFieldOptionView>& now = contextOptionsOf(fieldKey);
    const bool stillOffered = std::any_of(now.begin(), now.end(), [&](const FormFieldOptionView& option) {
      return option.value == chosen && option.available;
    });
    if (!stillOffered) {
      singleChoices_.remove(fieldKey);
      errors_.insert(fieldKey, FormsFieldsStrings::of(this).formFieldsOptionGone());
    }
  }
  if (wasEditable != isEditable(field))
    rebuildSlot(index);
  else
    refreshSlot(index);
}

void FormFieldsEditor::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Made before it joined its window, the editor learns the window's language now: the texts it wrote follow.
  if (event->type() != QEvent::LocaleChange || fieldSlots_.isEmpty()) return;
  for (FieldSlot& slot : fieldSlots_) {
    slot.host->hide();
    slot.host->deleteLater();
  }
  fieldSlots_.clear();
  buildAll();
}

void FormFieldsEditor::buildSlot(int index, int layoutIndex) {
  const FormFillField& field = fields_[index];
  FieldSlot& placed = fieldSlots_[index];
  placed = FieldSlot{};
  placed.host = new QWidget(this);
  placed.host->setObjectName(editorKey(field) + u"-slot"_s);
  placed.layout = new QVBoxLayout(placed.host);
  placed.layout->setContentsMargins(0, 0, 0, 0);
  placed.layout->setSpacing(0);
  layout_->insertWidget(layoutIndex, placed.host);

  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  if (!isEditable(field)) {
    QWidget* card = field.type == u"context_choice"_s
                        ? buildFormContextChoiceUnavailable(s, field.label, placed.host)
                        : buildFormUnavailableField(s.formFieldsUnavailable(field.label), placed.host);
    card->setObjectName(editorKey(field) + u"-unavailable"_s);
    placed.layout->addWidget(card);
    placed.view = card;
    return;
  }
  // The caption above the view (the label of file, multiple-choice and context-choice fields).
  if (field.type == u"file"_s || field.type == u"choice_multi"_s || field.type == u"context_choice"_s) {
    const int inset = field.type == u"choice_multi"_s && formOptionsRenderAsPills(field.options)
                          ? kEditorPillsInset
                          : kEditorInset;
    auto* caption = new KitLabel(field.label, TextStyles::footnote, editorSecondary, placed.host);
    caption->setMaxLines(3);
    caption->setObjectName(editorKey(field) + u"-caption"_s);
    auto* captionBox = new QWidget(placed.host);
    auto* captionLayout = new QVBoxLayout(captionBox);
    captionLayout->setContentsMargins(inset, 0, 0, kEditorCaptionGap);
    captionLayout->addWidget(caption);
    placed.layout->addWidget(captionBox);
  }
  if (editorIsTextType(field.type)) {
    auto* text = new HalvorenTextField(field.label, &controllerFor(field.key), placed.host);
    text->setObjectName(editorKey(field));
    if (field.type == u"textarea"_s) {
      text->setKeyboardType(KeyboardKind::multiline);
      text->setMinLines(3);
      text->setMaxLines(6);
    } else if (field.type == u"number"_s) {
      text->setKeyboardType(KeyboardKind::number);
    } else if (field.type == u"phone"_s) {
      text->setKeyboardType(KeyboardKind::phone);
    } else if (field.type == u"email"_s) {
      text->setKeyboardType(KeyboardKind::emailAddress);
    }
    placed.text = text;
    placed.view = text;
    placed.layout->addWidget(text);
    refreshSlot(index);
    return;
  }
  if (field.type == u"file"_s) {
    // Built once: the card keeps its uploads' toasts while it is shown, whatever the error under it does.
    QPointer<FormFieldsEditor> self(this);
    const QString key = field.key;
    std::function<void()> onChanged = [self, key] {
      if (self) self->clearError(key);
    };
    QWidget* view = fileFieldBuilder_ ? fileFieldBuilder_(field, onChanged, placed.host) : nullptr;
    if (!view) view = new QWidget(placed.host);
    placed.view = view;
    placed.layout->addWidget(view);
    refreshSlot(index);
    return;
  }
  refreshSlot(index);
}

void FormFieldsEditor::refreshSlot(int index) {
  if (index < 0 || index >= fieldSlots_.size()) return;
  const FormFillField& field = fields_[index];
  if (!isEditable(field)) return;
  FieldSlot& slot = fieldSlots_[index];
  const std::optional<QString> error = errorOf(field.key);
  if (slot.text) {
    const QString help = field.help.value_or(QString());
    slot.text->setErrorText(error);
    slot.text->setHelperText(error || help.isEmpty() ? std::nullopt : std::optional<QString>(help));
    return;
  }
  if (auto* pills = qobject_cast<HalvorenChoicePills*>(slot.view); pills && field.type == u"choice_multi"_s) {
    // The pills stay: the one toggled turns under the keyboard, and a reader hears it turn checked or not
    // (built again, it was heard only as a new control).
    const QList<QString> chosen = multiChoices_.value(field.key);
    pills->setMultipleChosen(QSet<QString>(chosen.begin(), chosen.end()));
  } else if (field.type != u"file"_s) {
    // The keyboard stays on the same control of the field (the pill just toggled, the row chosen on its
    // sheet, given back to the view it opened from), never passing through the next field or the window.
    const int at = slot.view ? slot.layout->indexOf(slot.view) : -1;
    RebuiltPart rebuilt({slot.view});
    slot.view = buildView(field);
    slot.layout->insertWidget(at, slot.view);
    // Taken in now, the view would be the window's last Tab stop: Tab from the row just chosen on its sheet
    // would leave the form.
    rebuilt.place(slot.view);
    rebuilt.handBack(slot.view);
    rebuilt.drop();
  }
  describeAccessibleError(slot.view, error);
  editorRetire(slot.below);
  slot.below = buildBelow(field);
  if (slot.below) slot.layout->addWidget(slot.below);
}

void FormFieldsEditor::refreshKey(const QString& fieldKey) { refreshSlot(indexOf(fieldKey)); }

void FormFieldsEditor::focusFirstError() {
  for (int i = 0; i < fields_.size() && i < fieldSlots_.size(); ++i) {
    if (!errors_.contains(fields_[i].key)) continue;
    const FieldSlot& slot = fieldSlots_[i];
    QWidget* field = slot.text ? static_cast<QWidget*>(slot.text) : slot.view;
    if (!field) return;
    // A view rebuilt just now shows only on a later turn; it takes the keyboard at once.
    if (!slot.text) field->show();
    QWidget* target = initialFocusOf(field);
    if (!target && field->focusPolicy() & Qt::TabFocus) target = field;
    if (target) target->setFocus(Qt::OtherFocusReason);
    return;
  }
}

QWidget* FormFieldsEditor::buildBelow(const FormFillField& field) {
  const std::optional<QString> error = errorOf(field.key);
  const QString help = field.help.value_or(QString());
  if (!error && help.isEmpty()) return nullptr;
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(kEditorBelowInset, 6, kEditorBelowInset, 0);
  if (error) {
    auto* line = new FeedbackInline(FeedbackKind::error, *error, box);
    line->setObjectName(editorKey(field) + u"-error"_s);
    column->addWidget(line);
  } else {
    auto* text = editorSmallText(help, editorSecondary, box);
    text->setObjectName(editorKey(field) + u"-help"_s);
    column->addWidget(text);
  }
  return box;
}

QWidget* FormFieldsEditor::buildView(const FormFillField& field) {
  const FormsFieldsStrings s = FormsFieldsStrings::of(this);
  QPointer<FormFieldsEditor> self(this);
  const QString key = field.key;
  const QString& type = field.type;
  if (type == u"date"_s) {
    std::optional<QString> shown;
    if (dates_.contains(key))
      shown = SkeletonDateFormat(u"yMMMd"_s, textsLocaleName(this)).format(dates_.value(key));
    return rowField(field, shown, s.formFieldsNotSelected(), [self, key] {
      if (self) foundation::spawn(self->pickDate(key), u"[FormFill]"_s);
    });
  }
  if (type == u"choice_single"_s) {
    std::optional<QString> shown;
    if (singleChoices_.contains(key)) shown = singleChoices_.value(key);
    return rowField(field, shown, s.formFieldsNotSelected(), [self, key] {
      if (self) foundation::spawn(self->pickChoice(key), u"[FormFill]"_s);
    });
  }
  if (type == u"city"_s) {
    std::optional<QString> shown;
    if (cities_.contains(key)) shown = cities_.value(key).value;
    return rowField(
        field, shown, s.formFieldsNotSet(),
        [self, key] {
          if (self) foundation::spawn(self->pickCity(key), u"[FormFill]"_s);
        },
        /*flexibleTrailing=*/true);
  }
  if (type == u"choice_multi"_s) {
    return buildFormChoiceMulti(field, multiChoices_.value(key), formOptionsRenderAsPills(field.options),
                                [self, key](const QString& option) {
                                  if (self) self->toggleChoiceOption(key, option);
                                });
  }
  if (type == u"checkbox"_s) return checkboxField(field);
  if (type == u"context_choice"_s) return contextChoiceField(field);
  return new QWidget;
}

QWidget* FormFieldsEditor::rowField(const FormFillField& field, const std::optional<QString>& value,
                                    const QString& placeholder, std::function<void()> onTap,
                                    bool flexibleTrailing) {
  auto* row = new HalvorenFormRow(field.label);
  row->setObjectName(editorKey(field));
  auto* trailing = new KitLabel(value.value_or(placeholder), TextStyles::body,
                                value ? KitLabel::ColorOf(editorSecondary) : KitLabel::ColorOf(editorMuted));
  trailing->setObjectName(editorKey(field) + u"-value"_s);
  trailing->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->setValueWidget(trailing);
  row->setFlexibleValue(flexibleTrailing);
  row->setChevron(true);
  row->setOnTap(std::move(onTap));
  return new HalvorenFormCard({row});
}

QWidget* FormFieldsEditor::checkboxField(const FormFillField& field) {
  const QString key = field.key;
  const bool on = checks_.value(key, false);
  auto* row = new HalvorenFormRow(field.label);
  row->setObjectName(editorKey(field));
  auto* toggle = new HalvorenSwitch(HalvorenSwitch::Size::compact);
  toggle->setObjectName(editorKey(field) + u"-switch"_s);
  toggle->setOn(on);
  QPointer<FormFieldsEditor> self(this);
  // Neither the row nor the switch clears the field's error.
  toggle->setOnChanged([self, key](bool value) {
    if (!self) return;
    self->checks_.insert(key, value);
    self->refreshKey(key);
  });
  row->setValueWidget(toggle);
  row->setOnTap([self, key, on] {
    if (!self) return;
    self->checks_.insert(key, !on);
    self->refreshKey(key);
  });
  return new HalvorenFormCard({row});
}

QWidget* FormFieldsEditor::contextChoiceField(const FormFillField& field) {
  const QString key = field.key;
  const std::optional<QString> chosen =
      singleChoices_.contains(key) ? std::optional<QString>(singleChoices_.value(key)) : std::nullopt;
  QPointer<FormFieldsEditor> self(this);
  QList<QWidget*> rows;
  for (const FormFieldOptionView& option : contextOptionsOf(key)) {
    const QString value = option.value;
    QWidget* row = buildFormContextOptionRow(
        option, chosen, FormsFieldsStrings::of(this),
        [self, key, value] {
          if (self) self->selectContextOption(key, value);
        },
        [self, option] {
          if (self) foundation::spawn(showFormOptionDetailsSheet(self, option), u"[FormFill]"_s);
        });
    row->setObjectName(editorKey(field) + u"-option-"_s + value);
    rows << row;
  }
  return new HalvorenFormCard(rows);
}

void FormFieldsEditor::toggleChoiceOption(const QString& fieldKey, const QString& option) {
  QList<QString> chosen = multiChoices_.value(fieldKey);
  if (chosen.contains(option))
    chosen.removeAll(option);
  else
    chosen.append(option);  // added again after removal: it goes to the end
  multiChoices_.insert(fieldKey, chosen);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

void FormFieldsEditor::selectContextOption(const QString& fieldKey, const QString& value) {
  singleChoices_.insert(fieldKey, value);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

void FormFieldsEditor::clearError(const QString& fieldKey) {
  if (!errors_.remove(fieldKey)) return;
  refreshKey(fieldKey);
}

}  // namespace halvoren

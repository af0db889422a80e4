#include "app/features/forms/fields/form_fields_editor.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/compact_adaptive_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/forms/domain/form_number_answer.h"
#include "app/features/forms/fields/form_choice_options.h"
#include "app/features/forms/fields/form_city_picker_sheet.h"
#include "app/features/forms/fields/form_field_rules.h"
#include "app/features/forms/fields/form_option_details_sheet.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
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

// The text a restored answer puts into a text field: a string as it is, any other value as JSON writes it.
QString editorTextOf(const foundation::Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

// The option picked in the single-choice sheet.
struct EditorChoicePicked {
  QString option;
};

// The bold accent check on the chosen row of the single-choice sheet.
class EditorChoiceCheck : public QWidget {
 public:
  explicit EditorChoiceCheck(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(28, 28); }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(4, 4, 20, 20), Icons::check, 20, colors(this).accent, IconStyle::bold);
  }
};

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

void FormFieldsEditor::buildAll() {
  for (int i = 0; i < fields_.size(); ++i) {
    fieldSlots_.append(FieldSlot{});
    buildSlot(i);
  }
}

void FormFieldsEditor::rebuildSlot(int index) {
  QWidget* old = fieldSlots_[index].host;
  const int at = layout_->indexOf(old);
  editorRetire(old);
  buildSlot(index, at);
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
  if (field.type != u"file"_s) {
    editorRetire(slot.view);
    slot.view = buildView(field);
    slot.layout->addWidget(slot.view);
  }
  editorRetire(slot.below);
  slot.below = buildBelow(field);
  if (slot.below) slot.layout->addWidget(slot.below);
}

void FormFieldsEditor::refreshKey(const QString& fieldKey) { refreshSlot(indexOf(fieldKey)); }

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
      shown =
          SkeletonDateFormat(u"yMMMd"_s, AppLocalizations::of(this).localeName()).format(dates_.value(key));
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
  auto* toggle = new CompactAdaptiveSwitch;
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
        option, chosen, AppLocalizations::of(this),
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

QCoro::Task<> FormFieldsEditor::pickChoice(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const FormFillField field = fields_[index];
  const std::optional<QString> current = singleChoices_.contains(fieldKey)
                                             ? std::optional<QString>(singleChoices_.value(fieldKey))
                                             : std::nullopt;
  SheetContentBuilder content = [field, current](QWidget* sheet) -> QWidget* {
    auto* scroll = new QScrollArea(sheet);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 4, 16, 16);
    QList<QWidget*> rows;
    for (const QString& option : field.options) {
      auto* row = new HalvorenFormRow(option);
      row->setObjectName(u"form-choice-"_s + field.key + u"-"_s + option);
      if (current == option) row->setValueWidget(new EditorChoiceCheck);
      row->setOnTap([row, option] { closeHalvorenSheet(row, EditorChoicePicked{option}); });
      rows << row;
    }
    auto* card = new HalvorenFormCard(rows, body);
    card->setOnSheet(true);
    column->addWidget(card);
    column->addStretch(1);
    scroll->setWidget(body);
    body->setAutoFillBackground(false);  // setWidget turns it on
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    const int natural = body->sizeHint().height();
    const int cap = sheet->window() ? sheet->window()->height() * 2 / 3 : natural;
    scroll->setMinimumHeight(std::min(natural, std::max(cap, 120)));
    return scroll;
  };
  auto alive = lifetime_.token();
  const std::optional<EditorChoicePicked> picked =
      co_await showHalvorenSheet<EditorChoicePicked>(this, content, field.label);
  if (!alive || !picked) co_return;
  singleChoices_.insert(fieldKey, picked->option);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

QCoro::Task<> FormFieldsEditor::pickDate(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const QString title = fields_[index].label;
  const foundation::DateTime now = container_.read(foundation::clockProvider)->now().toLocal();
  const QDate start = dates_.value(fieldKey, now.date());
  const foundation::DateTime initial = foundation::DateTime::local(start.year(), start.month(), start.day());
  const foundation::DateTime minimum = foundation::DateTime::local(1900, 1, 1);
  const foundation::DateTime maximum = foundation::DateTime::local(now.year() + 10, 12, 31);
  auto alive = lifetime_.token();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      this, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!alive || !picked) co_return;
  dates_.insert(fieldKey, picked->date());
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
}

QCoro::Task<> FormFieldsEditor::pickCity(QString fieldKey) {
  const int index = indexOf(fieldKey);
  if (index < 0) co_return;
  const QString title = fields_[index].label;
  const std::optional<FormCityAnswer> current =
      cities_.contains(fieldKey) ? std::optional<FormCityAnswer>(cities_.value(fieldKey)) : std::nullopt;
  auto alive = lifetime_.token();
  const std::optional<FormCitySelection> picked =
      co_await FormCityPickerSheet::show(this, container_, current, title);
  if (!alive || !picked) co_return;
  if (picked->answer)
    cities_.insert(fieldKey, *picked->answer);
  else
    cities_.remove(fieldKey);
  errors_.remove(fieldKey);
  refreshKey(fieldKey);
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
  if (!errors.isEmpty()) return std::nullopt;
  return answers;
}

}  // namespace halvoren

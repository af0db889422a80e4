#include "app/features/forms/presentation/fields/form_option_details_sheet.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/forms/presentation/fields/form_choice_options.h"
#include "app/features/forms/presentation/fields/form_field_rules.h"
#include "app/l10n/forms_fields_strings.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kDetailsLarge{17, QFont::Normal};
constexpr TextStyle kDetailsName{17, QFont::DemiBold};

KitLabel* detailsLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setMaxLines(1000);
  return label;
}

QString detailsTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

QWidget* detailsPersonBlock(const FormFieldOptionPersonView& person, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* line = new QHBoxLayout;
  line->setSpacing(12);
  line->addWidget(buildFormOptionAvatar(person, 40, block), 0, Qt::AlignVCenter);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(detailsLabel(
      person.name, kDetailsName, [](const QWidget* w) { return kitColors(w).labelPrimary; }, block));
  const QString role = detailsTrimmed(person.role);
  if (!role.isEmpty())
    names->addWidget(detailsLabel(
        role, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelTertiary; }, block));
  line->addLayout(names, 1);
  column->addLayout(line);
  const QString bio = detailsTrimmed(person.bio);
  if (!bio.isEmpty())
    column->addWidget(detailsLabel(
        bio, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, block));
  return block;
}

}  // namespace

FormOptionDetailsSheetBody::FormOptionDetailsSheetBody(FormFieldOptionView option, QWidget* parent)
    : QWidget(parent), option_(std::move(option)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto* body = new QWidget;
  body->setObjectName(u"form-option-details-sheet"_s);
  body->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 8, 20, 24);
  column->setSpacing(10);
  const QString note = detailsTrimmed(option_.note);
  if (!note.isEmpty())
    column->addWidget(detailsLabel(
        note, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, body));
  if (!option_.tags.isEmpty())
    column->addWidget(detailsLabel(
        option_.tags.join(u" · "_s), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelTertiary; }, body));
  const QString description = detailsTrimmed(option_.description);
  if (!description.isEmpty()) {
    auto* text = detailsLabel(
        description, kDetailsLarge, [](const QWidget* w) { return kitColors(w).labelPrimary; }, body);
    text->setObjectName(u"form-option-details-description"_s);
    column->addWidget(text);
  }
  if (!option_.people.isEmpty()) {
    column->addSpacing(24 - column->spacing());
    for (int i = 0; i < option_.people.size(); ++i) {
      if (i > 0) column->addSpacing(16 - column->spacing());
      QWidget* block = detailsPersonBlock(option_.people[i], body);
      block->setObjectName(u"form-option-person-"_s + QString::number(i));
      column->addWidget(block);
    }
  }
  if (!option_.available) {
    auto* reason = detailsLabel(
        formOptionUnavailableText(FormsFieldsStrings::of(parent ? parent : this), option_.unavailableReason),
        TextStyles::footnote, [](const QWidget* w) { return colors(w).destructive; }, body);
    reason->setObjectName(u"form-option-details-unavailable"_s);
    column->addWidget(reason);
  }
  column->addStretch(1);
  setScrollPageWidget(scroll, body);
  outer->addWidget(scroll);
}

void FormOptionDetailsSheetBody::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Built before the sheet joins its window: the window's language arrives with it.
  if (event->type() == QEvent::LocaleChange) retranslate();
}

void FormOptionDetailsSheetBody::retranslate() {
  if (reason_)
    reason_->setText(formOptionUnavailableText(FormsFieldsStrings::of(this), option_.unavailableReason));
}

QCoro::Task<> showFormOptionDetailsSheet(QWidget* context, FormFieldOptionView option) {
  if (!context) co_return;
  SheetContentBuilder content = [option](QWidget* sheet) -> QWidget* {
    return new FormOptionDetailsSheetBody(option, sheet);
  };
  const QString title = option.label;
  co_await showHalvorenSheet<bool>(context, content, title, FormOptionDetailsSheetBody::kHeightFactor);
}

}  // namespace halvoren

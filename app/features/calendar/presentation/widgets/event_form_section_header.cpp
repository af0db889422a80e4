#include "app/features/calendar/presentation/widgets/event_form_section_header.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

// The cards' content starts 16 px in from their edge; the caption lines up with it and sits 6 px above.
constexpr QMargins kCaptionMargins(16, 0, 16, 6);

}  // namespace

EventFormSectionHeader::EventFormSectionHeader(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kCaptionMargins);
  layout->setSpacing(0);
  label_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  layout->addWidget(label_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  render();
}

void EventFormSectionHeader::setText(const QString& text) {
  text_ = text;
  render();
}

QString EventFormSectionHeader::shownText() const { return label_->text(); }

void EventFormSectionHeader::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void EventFormSectionHeader::render() { label_->setText(locale().toUpper(text_)); }

}  // namespace halvoren

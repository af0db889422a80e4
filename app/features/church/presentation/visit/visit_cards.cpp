#include "app/features/church/presentation/visit/visit_cards.h"

#include "app/core/config/map_links.h"
#include "app/core/config/maps_config.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/church/presentation/rows/showcase_links.h"
#include "app/features/church/presentation/visit/visit_glyph_view.h"
#include "app/features/church/presentation/visit/visit_glyphs.h"
#include "app/features/church/presentation/visit/visit_pill_wrap.h"
#include "app/features/church/presentation/visit/visit_two_line_title.h"

#include "foundation/async/clock.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QColor accentOf(const QWidget* w) { return colors(w).accent; }

std::optional<QString> trimmedNote(const std::optional<QString>& note) {
  if (!note) return std::nullopt;
  const QString trimmed = note->trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed;
}

// The rows in one form card filling the widget.
HalvorenFormCard* fillWithCard(QWidget* owner, const QList<QWidget*>& rows, double dividerIndent) {
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* card = new HalvorenFormCard(rows, owner);
  card->setDividerIndent(dividerIndent, 0);
  layout->addWidget(card);
  return card;
}

// A row that is not tapped: the leading view, the texts and an optional value at the right; as tall as its
// texts need at its width (a form row sizes itself for one width only).
QWidget* textRow(QWidget* title, QWidget* leading = nullptr,
                 const std::optional<QString>& value = std::nullopt) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);
  if (leading) layout->addWidget(leading, 0, Qt::AlignVCenter);
  layout->addWidget(title, 1, Qt::AlignVCenter);
  if (value) {
    auto* label =
        new KitLabel(*value, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->naturalWidth());
    layout->addWidget(label, 0, Qt::AlignVCenter);
  }
  row->setMinimumHeight(52);
  return row;
}

}  // namespace

VisitScheduleCard::VisitScheduleCard(foundation::ProviderContainer& container,
                                     const QList<ServiceSlot>& serviceSlots,
                                     const std::optional<QString>& timezone, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"visit-schedule"_s);
  const std::shared_ptr<foundation::Clock> clock = container.read(foundation::clockProvider);
  next_ = nextServiceOccurrence(serviceSlots, nowInChurchTimezone(*clock, timezone));
  const ChurchVisitStrings s = ChurchVisitStrings::of(this);
  QList<QWidget*> rows;
  for (qsizetype i = 0; i < serviceSlots.size(); ++i) {
    const ServiceSlot& slot = serviceSlots[i];
    VisitTwoLineTitle::Style style;
    if (isMarked(i)) {
      style.title = TextStyles::headline;
      style.titleColor = accentOf;
    }
    auto* row = textRow(new VisitTwoLineTitle(weekdayLabel(s, slot.weekday), trimmedNote(slot.note), style),
                        nullptr, slot.start + u"\u2013"_s + slot.end);
    row->setObjectName(u"visit-schedule-row-"_s + QString::number(i));
    rows.append(row);
  }
  fillWithCard(this, rows, 16);
}

HowItGoesCard::HowItGoesCard(const QList<VisitStep>& steps, QWidget* parent) : QWidget(parent) {
  setObjectName(u"visit-how-it-goes"_s);
  QList<QWidget*> rows;
  for (qsizetype i = 0; i < steps.size(); ++i) {
    const VisitStep& step = steps[i];
    auto* row = textRow(new VisitTwoLineTitle(step.label, step.value, {.titleLines = 2, .subtitleLines = 3}),
                        new VisitGlyphView(visitStepIcon(step.icon), accentOf));
    row->setObjectName(u"visit-step-"_s + QString::number(i));
    rows.append(row);
  }
  fillWithCard(this, rows, 50);
}

VisitAddressCard::VisitAddressCard(foundation::ProviderContainer& container, const ChurchShowcase& showcase,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"visit-address"_s);
  const ChurchVisitStrings s = ChurchVisitStrings::of(this);
  const auto secondary = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  QList<QWidget*> rows;
  if (showcase.hallName) {
    auto* hall = textRow(new VisitTwoLineTitle(*showcase.hallName, std::nullopt,
                                               {.title = TextStyles::headline, .titleLines = 2}),
                         new VisitGlyphView(VisitGlyphs::buildings, secondary));
    hall->setObjectName(u"visit-hall"_s);
    rows.append(hall);
  }
  auto* address = textRow(new VisitTwoLineTitle(showcase.address.value_or(QString()), showcase.addressNote,
                                                {.titleLines = 3, .subtitleLines = 3}),
                          new VisitGlyphView(VisitGlyphs::mapPin, secondary));
  address->setObjectName(u"visit-address-text"_s);
  rows.append(address);
  if (showcase.latitude && showcase.longitude) {
    const QUrl route =
        yandexRouteUrl(container.read(yandexMapsOriginProvider), *showcase.latitude, *showcase.longitude);
    directions_ = new HalvorenFormRow();
    directions_->setTitleWidget(new KitLabel(s.churchVisitDirections(), TextStyles::body, accentOf));
    directions_->setLeading(new VisitGlyphView(VisitGlyphs::navigationArrow, accentOf));
    directions_->setObjectName(u"visit-directions"_s);
    directions_->setAccessibleName(s.churchVisitDirections());
    directions_->setChevron(true);
    foundation::ProviderContainer* c = &container;
    // What the system makes of the link is not shown: a refusal leaves the page as it is.
    directions_->setOnTap([c, route] { openShowcaseLink(*c, route.toString(QUrl::FullyEncoded)); });
    rows.append(directions_);
  }
  fillWithCard(this, rows, 50);
}

AmenitiesWrap::AmenitiesWrap(const QStringList& amenities, QWidget* parent) : QWidget(parent) {
  setObjectName(u"visit-amenities"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new VisitPillWrap(amenities, VisitPillWrap::Look::plain, 8, this));
}

VisitFaqCard::VisitFaqCard(const QList<VisitFaqItem>& questions, QWidget* parent) : QWidget(parent) {
  setObjectName(u"visit-faq"_s);
  QList<QWidget*> rows;
  for (qsizetype i = 0; i < questions.size(); ++i) {
    auto* row =
        textRow(new VisitTwoLineTitle(questions[i].question, questions[i].answer,
                                      {.title = TextStyles::headline, .titleLines = 0, .subtitleLines = 0}));
    row->setObjectName(u"visit-faq-"_s + QString::number(i));
    rows.append(row);
  }
  fillWithCard(this, rows, 16);
}

}  // namespace halvoren

#include "app/features/events/presentation/public_page/public_event_header.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/events/presentation/public_page/public_event_labels.h"
#include "app/features/events/presentation/public_page/public_icon.h"
#include "app/features/events/presentation/public_page/public_network_image.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_public_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kPublicTitleStyle{26, QFont::Bold};

}  // namespace

PublicEventHeader::PublicEventHeader(const events::PublicEvent& event, const PublicEventMediaProxy& proxy,
                                     const PublicEventTimeFormat& format, QWidget* parent)
    : QWidget(parent) {
  const EventsPublicStrings t = EventsPublicStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (std::optional<QString> banner = proxy.url(event.bannerUrl)) {
    auto* image = new PublicNetworkImage(*banner, 16, false, this);
    image->setObjectName(u"public-event-banner"_s);
    image->setFixedHeight(180);
    column->addWidget(image);
    column->addSpacing(16);
  }
  auto* row = new QHBoxLayout();
  row->setSpacing(12);
  if (std::optional<QString> logo = proxy.url(event.logoUrl, u"thumb-240"_s)) {
    auto* image = new PublicNetworkImage(*logo, 10, false, this);
    image->setObjectName(u"public-event-logo"_s);
    image->setFixedSize(64, 64);
    row->addWidget(image, 0, Qt::AlignTop);
  }
  auto* titleBlock = new QVBoxLayout();
  titleBlock->setSpacing(0);
  titleBlock->addWidget(publicEventLabel(
      event.title, kPublicTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 4));
  titleBlock->addSpacing(4);
  KitLabel* dates = publicEventLabel(
      format.eventDates(event.startsAt, event.endsAt), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  dates->setObjectName(u"public-event-dates"_s);
  titleBlock->addWidget(dates);
  titleBlock->addSpacing(2);
  titleBlock->addWidget(publicEventLabel(
      t.eventsPublicTimesInZone(event.timezone), TextStyles::caption,
      [](const QWidget* w) { return kitColors(w).labelTertiary; }, this));
  row->addLayout(titleBlock, 1);
  column->addLayout(row);
  const QString venue = event.venue.value_or(QString()).trimmed();
  if (!venue.isEmpty()) {
    column->addSpacing(16);
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    line->addWidget(new PublicIcon(EventsGlyphs::mapPin, 20, this), 0, Qt::AlignTop);
    KitLabel* text = publicEventLabel(
        venue, TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 3);
    text->setObjectName(u"public-event-venue"_s);
    text->setAccessibleName(t.eventsPublicVenue() + u": "_s + venue);
    line->addWidget(text, 1);
    column->addLayout(line);
  }
  const QString description = event.description.value_or(QString()).trimmed();
  if (!description.isEmpty()) {
    column->addSpacing(16);
    KitLabel* text = publicEventLabel(
        description, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this, 200);
    text->setObjectName(u"public-event-description"_s);
    column->addWidget(text);
  }
}

}  // namespace halvoren

#include "app/features/events/presentation/session/event_location_details.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/features/events/presentation/session/event_maps_launcher.h"
#include "app/features/events/presentation/widgets/event_media_picture.h"
#include "app/features/events/presentation/widgets/events_glyphs.h"
#include "app/l10n/events_session_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

class LocationPinIcon : public QWidget {
 public:
  explicit LocationPinIcon(QWidget* parent) : QWidget(parent) { setFixedSize(14, 14); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), EventsGlyphs::mapPin, 14, colors(this).accent);
  }
};

}  // namespace

QList<QString> eventGalleryKeys(const QList<QString>& mediaKeys) {
  QList<QString> kept;
  for (const QString& key : mediaKeys) {
    if (isEventMediaKey(key)) kept.append(key);
  }
  return kept;
}

bool locationHasContent(const EventLocation& location) {
  if (location.offsiteAddress()) return true;
  if (location.directions && !location.directions->isEmpty()) return true;
  return !eventGalleryKeys(location.mediaKeys).isEmpty();
}

EventLocationGallery::EventLocationGallery(const QList<QString>& mediaKeys, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"session-location-gallery"_s);
  const QList<QString> keys = eventGalleryKeys(mediaKeys);
  auto* area = new ScrollPageArea(this);
  // The strip shows only pictures, so nothing on it would name the stop that scrolls it.
  area->setAccessibleName(EventsSessionStrings::of(parent ? parent : this).eventsLocationPhotos());
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidgetResizable(false);
  area->setStyleSheet(u"background: transparent;"_s);
  auto* strip = new QWidget(area);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  for (const QString& key : keys) {
    row->addWidget(new EventMediaPicture(key, EventMediaPicture::Shape::tile, strip));
  }
  strip->adjustSize();
  setScrollPageWidget(area, strip);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  setFixedHeight(keys.isEmpty() ? 0 : EventMediaPicture::kTileHeight + 4);
  setVisible(!keys.isEmpty());
}

EventLocationDetails::EventLocationDetails(foundation::ProviderContainer& container,
                                           const EventLocation& location, QWidget* parent)
    : QWidget(parent) {
  const EventsSessionStrings t = EventsSessionStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const QString id = QString::number(location.id);
  const std::optional<QString> address = location.offsiteAddress();
  if (address) {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new LocationPinIcon(line), 0, Qt::AlignTop);
    auto* text = new KitLabel(
        *address, TextStyles::footnoteMedium, [](const QWidget* w) { return colors(w).accent; }, line);
    text->setMaxLines(3);
    text->setObjectName(u"event-location-address-"_s + id);
    row->addWidget(text, 1);
    row->addWidget(makeScheduleOffsitePill(line), 0, Qt::AlignTop);
    column->addWidget(line);
    column->addSpacing(12);
    auto* maps = new PrimaryButton(t.eventsLocationOpenInMaps(), this);
    maps->setObjectName(u"event-location-maps-"_s + id);
    foundation::ProviderContainer* c = &container;
    QPointer<QWidget> self(this);
    const QString place = *address;
    maps->setOnPressed(
        [self, c, place] { foundation::spawn(openEventMaps(self, c, place), u"[EventMaps]"_s); });
    column->addWidget(maps);
  }
  const bool hasDirections = location.directions && !location.directions->isEmpty();
  const QList<QString> photos = eventGalleryKeys(location.mediaKeys);
  if (hasDirections || !photos.isEmpty()) {
    if (address) column->addSpacing(16);
    column->addWidget(new KitLabel(
        t.eventsLocationHowToGetThere(), TextStyles::footnoteMedium,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, this));
    if (hasDirections) {
      column->addSpacing(4);
      auto* directions = new KitLabel(
          *location.directions, TextStyles::callout,
          [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
      directions->setMaxLines(20);
      directions->setObjectName(u"session-location-directions-"_s + id);
      column->addWidget(directions);
    }
    if (!photos.isEmpty()) {
      column->addSpacing(8);
      column->addWidget(new EventLocationGallery(photos, this));
    }
  }
}

QCoro::Task<> showEventLocationSheet(QWidget* context, foundation::ProviderContainer* container,
                                     EventLocation location) {
  if (!context || !container) co_return;
  const QString key = u"event-location-sheet-"_s + QString::number(location.id);
  const QString title = location.name;
  SheetContentBuilder content = [container, location, key](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    body->setObjectName(key);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 8, 16, 24);
    layout->addWidget(new EventLocationDetails(*container, location, body));
    return body;
  };
  QCoro::Task<std::optional<int>> shown = showHalvorenSheet<int>(context, std::move(content), title);
  co_await std::move(shown);
}

}  // namespace halvoren

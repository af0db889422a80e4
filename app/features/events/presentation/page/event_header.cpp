#include "app/features/events/presentation/page/event_header.h"

#include "app/core/auth/media_urls.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/features/events/presentation/widgets/event_dates_format.h"
#include "app/features/events/presentation/widgets/event_logo_thumb.h"
#include "app/l10n/events_module_strings.h"
#include "app/l10n/events_page_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kHeaderLogoSize = 62;
constexpr int kHeaderLogoThumb = 240;

KitLabel* headerLabel(const QString& text, TextStyle style, bool secondary, int lines, QWidget* parent) {
  auto* l = new KitLabel(text, style, labelColor(secondary), parent);
  l->setMaxLines(lines);
  return l;
}

}  // namespace

QString eventHeaderWhen(const Event& event, const EventsModuleStrings& texts) {
  QString when = formatEventDatesWithStartTime(event, texts);
  if (event.venue && !event.venue->isEmpty()) when += u" \u00b7 "_s + *event.venue;
  return when;
}

EventHeader::EventHeader(const Event& event, std::function<void(const QString&)> onOpenMap, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"event-page-header"_s);
  const EventsPageStrings t = EventsPageStrings::of(parent ? parent : this);
  const EventsModuleStrings texts = EventsModuleStrings::of(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* top = new QHBoxLayout();
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(12);
  if (isEventMediaKey(event.logoKey)) {
    auto* logo = new EventLogoThumb(event.logoKey, kHeaderLogoSize, kHeaderLogoThumb, nullptr, this);
    logo->setObjectName(u"event-page-logo"_s);
    top->addWidget(logo, 0, Qt::AlignTop);
  }
  auto* titleBlock = new QVBoxLayout();
  titleBlock->setContentsMargins(0, 0, 0, 0);
  titleBlock->setSpacing(6);
  KitLabel* title = headerLabel(event.title, TextStyles::title, false, 4, this);
  title->setObjectName(u"event-page-title"_s);
  titleBlock->addWidget(title);
  auto* whenRow = new QHBoxLayout();
  whenRow->setContentsMargins(0, 0, 0, 0);
  whenRow->setSpacing(8);
  KitLabel* when = headerLabel(eventHeaderWhen(event, texts), TextStyles::callout, true, 3, this);
  when->setObjectName(u"event-page-when"_s);
  whenRow->addWidget(when, 1);
  if (event.venue && !event.venue->isEmpty()) {
    auto* map = new KitTextButton(this);
    map->setText(t.eventsPageOnTheMap());
    map->setStyle(TextStyles::callout, [](const QWidget* w) { return colors(w).accent; });
    map->setObjectName(u"event-page-venue-map"_s);
    if (onOpenMap) map->setOnTap([onOpenMap, venue = *event.venue] { onOpenMap(venue); });
    whenRow->addWidget(map, 0, Qt::AlignTop);
  }
  titleBlock->addLayout(whenRow);
  top->addLayout(titleBlock, 1);
  column->addLayout(top);

  if (event.description && !event.description->isEmpty()) {
    column->addSpacing(16);
    column->addWidget(headerLabel(t.eventsPageAbout(), TextStyles::footnoteMedium, true, 1, this));
    column->addSpacing(4);
    KitLabel* description = headerLabel(*event.description, TextStyles::body, false, 0, this);
    description->setObjectName(u"event-page-description"_s);
    column->addWidget(description);
  }
}

}  // namespace halvoren

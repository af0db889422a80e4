#include "app/features/events/presentation/widgets/event_row.h"

#include "app/core/auth/media_urls.h"
#include "app/features/events/presentation/widgets/event_dates_format.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowLogoSize = 40;
constexpr double kRowLogoRadius = 10;

}  // namespace

QString eventRowKey(qint64 eventId) { return u"event-row-"_s + QString::number(eventId); }

QString eventRowDetails(const Event& event, const QString& localeName) {
  QString text = formatEventDates(event, localeName);
  if (event.venue && !event.venue->isEmpty()) text += u" \u00b7 "_s + *event.venue;
  return text;
}

FormCardRows::Row eventCardRow(const Event& event, const QString& localeName, bool selected) {
  FormCardRows::Row row{.key = eventRowKey(event.id),
                        .title = event.title,
                        .titleWeight = QFont::Medium,
                        .detail = eventRowDetails(event, localeName),
                        .selected = selected};
  if (isEventMediaKey(event.logoKey))
    row.picture =
        FormCardRows::Picture{.source = *event.logoKey, .size = kRowLogoSize, .radius = kRowLogoRadius};
  return row;
}

std::optional<RowThumb> eventLogoRowThumb(const QString& mediaKey, int size, const MediaUrlBases& bases) {
  const std::optional<QString> url = eventMediaThumbUrl(mediaKey, size, bases);
  if (!url) return std::nullopt;
  return RowThumb{.url = *url, .cacheKey = eventMediaCacheKey(mediaKey, size)};
}

}  // namespace halvoren

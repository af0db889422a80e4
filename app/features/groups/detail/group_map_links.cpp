#include "app/features/groups/detail/group_map_links.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/utils/external_links.h"
#include "app/l10n/groups_detail_strings.h"

#include <charconv>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QUrl groupMapsUrl(const QUrl& origin, const QString& key, const QString& value) {
  QUrl url = origin;
  url.setPath(u"/maps/"_s);
  // Encoded by hand: an address may hold "&", "=" or "+", which must not end or split the value.
  url.setQuery(key + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value, "~,")), QUrl::StrictMode);
  return url;
}

}  // namespace

QString groupMapCoordinate(double value) {
  if (!std::isfinite(value)) return QString::number(value);
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  QString text = QString::fromLatin1(buffer, int(written.ptr - buffer));
  if (!text.contains(u'.')) text += u".0"_s;
  return text;
}

QUrl yandexRouteUrl(const QUrl& origin, double latitude, double longitude) {
  return groupMapsUrl(origin, u"rtext"_s,
                      u"~"_s + groupMapCoordinate(latitude) + u","_s + groupMapCoordinate(longitude));
}

QUrl yandexSearchUrl(const QUrl& origin, const QString& address) {
  return groupMapsUrl(origin, u"text"_s, address);
}

std::optional<QUrl> yandexPlaceUrl(const QUrl& origin, const std::optional<QString>& address,
                                   std::optional<double> latitude, std::optional<double> longitude) {
  if (latitude && longitude) return yandexRouteUrl(origin, *latitude, *longitude);
  const QString trimmed = address.value_or(QString()).trimmed();
  if (!trimmed.isEmpty()) return yandexSearchUrl(origin, trimmed);
  return std::nullopt;
}

void openGroupMapLink(foundation::ProviderContainer& container, QWidget* context, const QUrl& url) {
  bool opened = false;
  try {
    opened = isWebLink(url) && container.read(deepLinkExternalLinksProvider)->openServerLink(url);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened && context) {
    showAppToast(context, GroupsDetailStrings::of(context).groupDetailMapFailed(),
                 {.kind = FeedbackKind::error});
  }
}

}  // namespace halvoren

#include "app/features/events/presentation/feed/event_feed_links.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QByteArray encodeUriComponent(const QString& text) {
  // toPercentEncoding keeps letters, digits and "-._~"; a URI component also keeps "!*'()".
  return QUrl::toPercentEncoding(text, QByteArrayLiteral("!*'()"));
}

std::optional<QUrl> googleCalendarUri(const EventFeedSubscription& feed, const QUrl& webCalendarOrigin) {
  if (!feed.feedUrl) return std::nullopt;
  QByteArray encoded = webCalendarOrigin.toString(QUrl::FullyEncoded | QUrl::StripTrailingSlash).toUtf8();
  encoded += QByteArrayLiteral("/calendar/render?cid=") + encodeUriComponent(*feed.feedUrl);
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

const foundation::Provider<QUrl> eventFeedWebCalendarOriginProvider = foundation::Provider<QUrl>::keepAlive(
    u"eventFeedWebCalendarOriginProvider"_s,
    [](foundation::Ref&) { return QUrl(u"https://calendar.google.com"_s); });

}  // namespace halvoren

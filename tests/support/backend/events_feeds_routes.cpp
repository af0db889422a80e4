#include "tests/support/backend/events_feeds_routes.h"

#include "foundation/async/clock.h"

#include <QtCore/QRegularExpression>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

std::optional<BackendReply> EventsFeedsRoutes::route(const BackendCall& call) {
  const auto a = call.match("POST", "events/#/feeds");
  if (!a) return std::nullopt;
  const BackendEvent* event = store_.publishedEvent(a->id(0), call.workspaceId());
  if (!event) return state_.fail(404, u"EVENTS.NOT_FOUND"_s, u"Event not found"_s);
  const std::optional<Json> body = call.body();
  const QString scope = body ? jsonText(*body, "scope").value_or(QString()) : QString();
  if (scope != u"MY"_s && scope != u"ALL"_s)
    return state_.fail(400, u"REQUEST.INVALID"_s, u"scope must be MY or ALL"_s);
  issuedScopes.append(scope);
  const qint64 id = nextFeedId_++;
  const QString path = QStringLiteral("/feeds/events/%1/f%2.ics?user=%3&scope=%4")
                           .arg(event->id)
                           .arg(id)
                           .arg(call.userId())
                           .arg(scope);
  QString host = state_.baseUrl;
  host.remove(QRegularExpression(u"^https?://"_s));
  Json feed = Json::object();
  feed["id"] = id;
  feed["scope"] = scope.toStdString();
  feed["feedUrl"] = (state_.baseUrl + path).toStdString();
  feed["webcalUrl"] = (u"webcal://"_s + host + path).toStdString();
  feed["createdAt"] = wireTime(state_.clock.now());
  return state_.ok(feed);
}

}  // namespace halvoren::testing

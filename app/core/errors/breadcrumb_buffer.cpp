#include "app/core/errors/breadcrumb_buffer.h"

#include "foundation/async/clock.h"

#include <QtCore/QRegularExpression>

namespace halvoren {

using namespace Qt::StringLiterals;

BreadcrumbBuffer::BreadcrumbBuffer(std::shared_ptr<const foundation::Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<foundation::SystemClock>()) {}

void BreadcrumbBuffer::add(const QString& category, const QString& message) {
  while (entries_.size() >= static_cast<size_t>(capacity)) entries_.pop_front();
  entries_.push_back(Breadcrumb{clock_->now().toLocal(), category, redactSecrets(message)});
}

void BreadcrumbBuffer::clear() { entries_.clear(); }

QList<Breadcrumb> BreadcrumbBuffer::snapshot() const {
  const size_t skip =
      entries_.size() > static_cast<size_t>(snapshotSize) ? entries_.size() - snapshotSize : 0;
  return QList<Breadcrumb>(entries_.begin() + static_cast<std::ptrdiff_t>(skip), entries_.end());
}

QString BreadcrumbBuffer::redactSecrets(const QString& text) {
  static const QRegularExpression urlQuery(u"(\\b[a-zA-Z][a-zA-Z0-9+.-]*://[^\\s?#]*)\\?[^\\s#]*"_s);
  static const QRegularExpression bearer(u"(\\bBearer\\s+)\\S+"_s, QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression jwt(u"\\beyJ[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]+\\.[A-Za-z0-9_-]*"_s);
  // An invite token is the path segment after "invites/", "workspace-invites/" or the app's "/invite/": it
  // lets whoever holds it join, so the path keeps its shape with the token hidden.
  static const QRegularExpression inviteToken(u"(/(?:workspace-)?invites?/)[^/\\s?#]+"_s);
  // Each pattern only where its fixed part occurs: most messages have none, and a first match compiles the
  // pattern (milliseconds on the UI thread at start-up, where the first crumbs are left).
  QString result = text;
  if (result.contains(u"://"_s)) result.replace(urlQuery, u"\\1?<redacted>"_s);
  if (result.contains(u"bearer"_s, Qt::CaseInsensitive)) result.replace(bearer, u"\\1<redacted>"_s);
  if (result.contains(u"eyJ"_s)) result.replace(jwt, u"<redacted>"_s);
  if (result.contains(u"/invite"_s) || result.contains(u"-invite"_s))
    result.replace(inviteToken, u"\\1***"_s);
  return result;
}

}  // namespace halvoren

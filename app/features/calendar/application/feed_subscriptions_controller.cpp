#include "app/features/calendar/application/feed_subscriptions_controller.h"

#include "app/core/platform/device_identity_service.h"
#include "app/features/calendar/data/calendar_repository.h"
#include "app/features/calendar/domain/calendar_exception.h"
#include "app/l10n/calendar_sync_strings.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLabelLimit = 64;

}  // namespace

std::optional<QString> clampCalendarFeedLabel(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  return trimmed.left(kLabelLimit);
}

std::optional<QUrl> googleCalendarUri(const CalendarFeedSubscription& subscription) {
  if (!subscription.feedUrl) return std::nullopt;
  // A URI component: everything but letters, digits and - _ . ! ~ * ' ( ) is escaped, the feed's own
  // ":", "/", "?", "&" and "=" too.
  const QByteArray cid = QUrl::toPercentEncoding(*subscription.feedUrl, "!*'()");
  return QUrl(u"https://"_s + QString::fromLatin1(kGoogleCalendarHost) + u"/calendar/render?cid="_s +
                  QString::fromLatin1(cid),
              QUrl::StrictMode);
}

bool hasFeedLinks(const CalendarFeedSubscription& subscription) {
  return subscription.feedUrl.has_value() && subscription.webcalUrl.has_value();
}

QString formatFeedLastUsed(const CalendarSyncStrings& texts,
                           const std::optional<foundation::DateTime>& lastUsedAt,
                           const foundation::DateTime& now) {
  const CalendarSyncStrings s(texts);
  if (!lastUsedAt) return s.calendarSyncNeverFetched();
  const qint64 seconds = (now - *lastUsedAt).count() / 1'000'000;
  const qint64 minutes = seconds / 60;
  if (minutes < 1) return s.calendarSyncJustNow();
  if (minutes < 60) return s.calendarSyncLastUsedMinutes(minutes);
  const qint64 hours = minutes / 60;
  if (hours < 24) return s.calendarSyncLastUsedHours(hours);
  return s.calendarSyncLastUsedDays(hours / 24);
}

QString calendarFeedErrorMessage(const CalendarSyncStrings& texts, std::exception_ptr error) {
  const CalendarSyncStrings s(texts);
  try {
    if (error) std::rethrow_exception(error);
  } catch (const CalendarException& e) {
    switch (e.reason()) {
      case CalendarErrorReason::feedLimitReached:
        return s.calendarSyncErrorFeedLimit();
      case CalendarErrorReason::rateLimited:
        return s.calendarSyncErrorRateLimited();
      case CalendarErrorReason::notFound:
        return s.calendarSyncErrorNotFound();
      default: {
        const QString message = e.message().value_or(QString()).trimmed();
        if (!message.isEmpty()) return message;
      }
    }
  } catch (...) {
  }
  return s.calendarSyncErrorGeneric();
}

FeedSubscriptionsController::FeedSubscriptionsController(foundation::Ref& ref)
    : repository_(ref.watch(calendarRepositoryProvider)) {}

const QList<CalendarFeedSubscription>* FeedSubscriptionsController::current() const {
  return state().valueOrNull();
}

QCoro::Task<QList<CalendarFeedSubscription>> FeedSubscriptionsController::build() {
  std::shared_ptr<CalendarRepository> repository = repository_;
  co_return co_await repository->listFeedSubscriptions();
}

QCoro::Task<QList<CalendarFeedSubscription>> FeedSubscriptionsController::reload() {
  std::shared_ptr<CalendarRepository> repository = repository_;
  auto alive = lifetime().token();
  QList<CalendarFeedSubscription> fetched = co_await repository->listFeedSubscriptions();
  if (!alive) co_return fetched;
  QHash<qint64, CalendarFeedSubscription> withLinks;
  if (const QList<CalendarFeedSubscription>* known = current()) {
    for (const CalendarFeedSubscription& s : *known) {
      if (hasFeedLinks(s)) withLinks.insert(s.id, s);
    }
  }
  for (CalendarFeedSubscription& s : fetched) {
    const auto it = withLinks.constFind(s.id);
    if (it == withLinks.cend() || hasFeedLinks(s)) continue;
    s.feedUrl = it->feedUrl;
    s.webcalUrl = it->webcalUrl;
  }
  co_return fetched;
}

QCoro::Task<> FeedSubscriptionsController::refresh() {
  auto alive = lifetime().token();
  setLoadingKeepingData();
  try {
    QList<CalendarFeedSubscription> fresh = co_await reload();
    if (!alive) co_return;
    setData(std::move(fresh));
  } catch (...) {
    if (alive) setError(std::current_exception());
  }
}

QCoro::Task<std::optional<QString>> FeedSubscriptionsController::deviceLabel() {
  try {
    std::shared_ptr<DeviceIdentityService> identity = ref().read(deviceIdentityServiceProvider);
    const DeviceIdentity me = co_await identity->resolve();
    co_return clampCalendarFeedLabel(me.deviceName);
  } catch (...) {
    // The subscription is created without a label.
    co_return std::nullopt;
  }
}

QCoro::Task<CalendarFeedSubscription> FeedSubscriptionsController::create(CalendarFeedScope scope,
                                                                          std::optional<qint64> calendarId) {
  auto alive = lifetime().token();
  std::shared_ptr<CalendarRepository> repository = repository_;
  const std::optional<QString> label = co_await deviceLabel();
  CalendarFeedSubscription created = co_await repository->createFeedSubscription(scope, calendarId, label);
  if (!alive) co_return created;
  QList<CalendarFeedSubscription> next{created};
  if (const QList<CalendarFeedSubscription>* known = current()) {
    for (const CalendarFeedSubscription& s : *known) {
      if (s.scope == created.scope && s.calendarId == created.calendarId) continue;
      next.append(s);
    }
  }
  setData(next);
  co_return created;
}

QCoro::Task<CalendarFeedSubscription> FeedSubscriptionsController::subscribeCalendar(qint64 calendarId) {
  co_return co_await create(CalendarFeedScope::CALENDAR, calendarId);
}

QCoro::Task<CalendarFeedSubscription> FeedSubscriptionsController::subscribeAll() {
  co_return co_await create(CalendarFeedScope::ALL, std::nullopt);
}

QCoro::Task<CalendarFeedSubscription> FeedSubscriptionsController::reset(
    CalendarFeedSubscription subscription) {
  auto alive = lifetime().token();
  std::shared_ptr<CalendarRepository> repository = repository_;
  CalendarFeedSubscription fresh = co_await create(subscription.scope, subscription.calendarId);
  if (fresh.id == subscription.id) co_return fresh;
  std::exception_ptr failure;
  try {
    co_await repository->revokeFeedSubscription(subscription.id);
  } catch (const CalendarException& e) {
    // Already gone on the server: the old link no longer works, which is what was asked.
    if (e.reason() != CalendarErrorReason::notFound) failure = std::current_exception();
  }
  if (!failure) co_return fresh;
  // The old link still works: it stays listed (under the other subscriptions) so that it can be ended.
  if (alive) {
    QList<CalendarFeedSubscription> next = current() ? *current() : QList<CalendarFeedSubscription>{};
    next.append(subscription);
    setData(next);
  }
  std::rethrow_exception(failure);
}

QCoro::Task<> FeedSubscriptionsController::unsubscribe(qint64 id) {
  auto alive = lifetime().token();
  std::shared_ptr<CalendarRepository> repository = repository_;
  std::optional<QList<CalendarFeedSubscription>> before;
  if (const QList<CalendarFeedSubscription>* list = current()) {
    before = *list;
    QList<CalendarFeedSubscription> without;
    for (const CalendarFeedSubscription& s : *list) {
      if (s.id != id) without.append(s);
    }
    setData(std::move(without));
  }
  std::exception_ptr failure;
  try {
    co_await repository->revokeFeedSubscription(id);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  if (alive && before) setData(*before);
  std::rethrow_exception(failure);
}

QCoro::Task<> FeedSubscriptionsController::resetAll() {
  auto alive = lifetime().token();
  std::shared_ptr<CalendarRepository> repository = repository_;
  const QList<CalendarFeedSubscription>* list = current();
  if (!list || list->isEmpty()) co_return;
  const QList<CalendarFeedSubscription> previous = *list;
  setData({});
  std::exception_ptr failure;
  for (const CalendarFeedSubscription& s : previous) {
    try {
      co_await repository->revokeFeedSubscription(s.id);
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure || !alive) break;
  }
  if (!failure || !alive) co_return;
  try {
    QList<CalendarFeedSubscription> fresh = co_await reload();
    if (alive) setData(std::move(fresh));
  } catch (...) {
    if (alive) setError(std::current_exception());
  }
  std::rethrow_exception(failure);
}

const foundation::AsyncNotifierProvider<FeedSubscriptionsController> feedSubscriptionsControllerProvider =
    foundation::AsyncNotifierProvider<FeedSubscriptionsController>::autoDispose(
        u"feedSubscriptionsControllerProvider"_s);

}  // namespace halvoren

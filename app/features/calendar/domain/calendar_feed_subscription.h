// CalendarFeedSubscription: a feed link through which an outside calendar application follows the member's
// calendars (all of them, or one), with its web address and webcal twin. The sync screen lists, creates,
// shares and revokes them.
//
//   for (const CalendarFeedSubscription& feed : co_await repository->listFeedSubscriptions()) …
//
// Unlike the other calendar records its two instants stay exactly as received (UTC stays UTC). Equality is
// by value. Any thread.
#pragma once

#include "foundation/time/date_time.h"
#include "halvoren_api/model/calendar_feeds_models.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

using api::CalendarFeedScope;

struct CalendarFeedSubscription {
  qint64 id = 0;
  CalendarFeedScope scope = CalendarFeedScope::ALL;
  std::optional<qint64> calendarId;
  std::optional<QString> calendarName;
  std::optional<QString> label;
  std::optional<QString> feedUrl;
  std::optional<QString> webcalUrl;
  foundation::DateTime createdAt;
  std::optional<foundation::DateTime> lastUsedAt;

  static CalendarFeedSubscription fromResponse(const api::CalendarFeedSubscription& reply);

  bool operator==(const CalendarFeedSubscription&) const = default;
};

}  // namespace halvoren

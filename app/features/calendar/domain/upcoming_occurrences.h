// UpcomingOccurrences: the upcoming list as loaded so far: its occurrences in the order received (no
// occurrence twice), how many days after the start day have been searched, and the state of a further load.
//
//   if (value.hasMore && !value.isLoadingMore) controller->loadMore();
//
// `UpcomingOccurrences{}` is the empty value (no items, 0 days, every flag false). A value: equality and hash
// over every field, text form "UpcomingOccurrences(items: [...], …)". Any thread.
#pragma once

#include "app/features/calendar/domain/calendar_occurrence.h"

#include <QtCore/QList>

#include <cstddef>

namespace halvoren {

struct UpcomingOccurrences {
  QList<CalendarOccurrence> items;
  // The list is complete up to the start day plus this many days.
  int scannedDays = 0;
  bool hasMore = false;
  bool isLoadingMore = false;
  bool loadMoreFailed = false;

  // A copy with only the two load flags replaced.
  UpcomingOccurrences copyWith(bool isLoadingMore, bool loadMoreFailed) const;

  QString toString() const;
  bool operator==(const UpcomingOccurrences&) const = default;
};

size_t qHash(const UpcomingOccurrences& value, size_t seed = 0);

}  // namespace halvoren

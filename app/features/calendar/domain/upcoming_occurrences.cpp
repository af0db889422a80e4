#include "app/features/calendar/domain/upcoming_occurrences.h"

#include "app/core/utils/record_text_form.h"
#include "app/features/calendar/domain/calendar_record_support.h"

namespace halvoren {

UpcomingOccurrences UpcomingOccurrences::copyWith(bool loadingMore, bool moreFailed) const {
  UpcomingOccurrences out = *this;
  out.isLoadingMore = loadingMore;
  out.loadMoreFailed = moreFailed;
  return out;
}

QString UpcomingOccurrences::toString() const {
  return RecordTextForm(u"UpcomingOccurrences")
      .field(u"items", items)
      .field(u"scannedDays", scannedDays)
      .field(u"hasMore", hasMore)
      .field(u"isLoadingMore", isLoadingMore)
      .field(u"loadMoreFailed", loadMoreFailed)
      .text();
}

size_t qHash(const UpcomingOccurrences& value, size_t seed) {
  return qHashMulti(seed, hashOf(value.items), value.scannedDays, value.hasMore, value.isLoadingMore,
                    value.loadMoreFailed);
}

}  // namespace halvoren

// UpcomingOccurrencesController: the open-ended upcoming list after a start day, grown on demand. Each load
// searches 90-day windows one after another, at most four, and stops at the first window whose reply held
// anything; an occurrence already listed (same occurrenceId) is not listed again.
//
//   scope_.watch(upcomingOccurrencesControllerProvider(fromDay), [this](const auto& v) { show(v); });
//   container.read(upcomingOccurrencesControllerProvider(fromDay).notifier())->loadMore();
//
// The first load failing is the error state; a further load failing keeps every item and sets
// loadMoreFailed (the next loadMore tries the same windows again). loadMore does nothing before the first
// value or while a load runs, so loads never overlap. `hasMore` stays true: the list never ends. While the
// session is not Authenticated the value is the empty UpcomingOccurrences without a request; changing the
// show-all choice starts the list again. Auto-dispose family keyed by the start day; UI thread only.
#pragma once

#include "app/features/calendar/domain/upcoming_occurrences.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

class CalendarRepository;

class UpcomingOccurrencesController : public foundation::AsyncNotifier<UpcomingOccurrences> {
 public:
  static constexpr int kMaxWindowsPerLoad = 4;

  UpcomingOccurrencesController(foundation::Ref& ref, const foundation::DateTime& fromDay);

  QCoro::Task<UpcomingOccurrences> build() override;
  QCoro::Task<> loadMore();

  const foundation::DateTime& fromDay() const { return fromDay_; }

 private:
  foundation::DateTime fromDay_;
  bool signedIn_ = false;
  bool showAll_ = true;
  std::shared_ptr<CalendarRepository> repository_;
};

using UpcomingOccurrencesControllerFamily =
    foundation::AsyncNotifierFamily<UpcomingOccurrencesController, foundation::DateTime>;
extern const UpcomingOccurrencesControllerFamily upcomingOccurrencesControllerProvider;

}  // namespace halvoren

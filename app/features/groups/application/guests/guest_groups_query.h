// GuestGroupsQueryState: the filters of one church's guest groups (district, metro station and, where a
// position is known, the position), and GuestGroupsQuery, its notifier behind guestGroupsQueryProvider(slug).
// The member directory's query has the same shape and uses the same state (GroupsDirectoryQueryState).
//
//   auto query = scope_.read(guestGroupsQueryProvider(slug).notifier());
//   query->selectDistrict(4);                   // the guest list of the slug reads its pages again
//   co_await query->useMyLocation();            // on this build: no position, outcome unsupported
//
// The district, the metro station and the position are independent: all three can be set at once. The query
// of a slug starts empty whenever its provider is made and is dropped with its last watcher, so leaving the
// guest screens resets the filters. UI thread only.
#pragma once

#include "app/core/platform/platform_services.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include <optional>

namespace halvoren {

struct GuestGroupsQueryState {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<qint64> districtId;
  std::optional<qint64> metroStationId;
  std::optional<LocationOutcome> locationOutcome;
  bool resolvingLocation = false;

  bool operator==(const GuestGroupsQueryState&) const = default;

  // 50 km around a position, only when both coordinates are known.
  std::optional<qint64> radiusKm() const;
  // A district, a metro station or a whole position narrows the list (the empty text tells it apart).
  bool isFiltered() const;

  // Named arguments of copyWith: a clear flag wins over a given value; a field without a clear flag keeps its
  // value unless one is given (so the location outcome, once set, stays).
  struct Changes {
    bool clearDistrict = false;
    bool clearLocation = false;
    bool clearMetro = false;
    std::optional<qint64> districtId;
    std::optional<double> latitude;
    std::optional<LocationOutcome> locationOutcome;
    std::optional<double> longitude;
    std::optional<qint64> metroStationId;
    std::optional<bool> resolvingLocation;
  };
  GuestGroupsQueryState copyWith(const Changes& changes) const;
};

class GuestGroupsQuery : public foundation::StateNotifier<GuestGroupsQueryState> {
 public:
  GuestGroupsQuery(foundation::Ref& ref, const QString& slug);

  // Sets the district, or clears it with none; the other fields stay.
  void selectDistrict(std::optional<qint64> districtId);
  // Sets the metro station, or clears it with none; the other fields stay.
  void selectMetro(std::optional<qint64> metroStationId);
  // Shows resolving, asks the location service, then stores its outcome with the position (granted) or with
  // none (every other outcome drops an earlier position). Reads the state again after the wait, so a filter
  // chosen meanwhile stays. Never fails; completes once the outcome is stored (or the query is gone).
  QCoro::Task<> useMyLocation();
  // Drops the position and the resolving flag; the stored outcome stays.
  void clearLocation();

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierFamily<GuestGroupsQuery, QString> guestGroupsQueryProvider;

}  // namespace halvoren

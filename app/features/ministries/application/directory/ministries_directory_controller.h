// MinistriesDirectoryController: the ministries directory as the list screen shows it below the user's own
// ministries: the first page, then more pages on request, all loaded cards in one name order.
// ministryDirectoryCardProvider: one ministry's directory card (what the detail loader falls back to).
//
//   scope_.watch(ministriesDirectoryControllerProvider, [this](const AsyncValue<MinistriesDirectoryData>& v) { … });
//   foundation::spawn(scope_.read(ministriesDirectoryControllerProvider.notifier())->loadMore(), "[Ministries]");
//   scope_.watch(ministryDirectoryCardProvider(42), …);          // AsyncValue<api::MinistryDirectoryCard>
//
// Invalidating the controller (pull to refresh, retry) drops the loaded pages and reads the first page again.
// Each ministry is held once: a card that a later page repeats replaces the earlier one, so the ids that key
// the rows stay unique. A failed next page is swallowed (the same cursor is asked for again next time); a
// failed first page is the error state. UI thread only; auto-disposed with the last screen that watches it.
#pragma once

#include "app/core/teams/panes/team_directory_controller.h"
#include "app/features/ministries/data/ministries_directory_repository.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "halvoren_api/model/ministries_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

// Every loaded card, sorted by sortMinistryDirectoryCards.
using MinistriesDirectoryData = TeamDirectoryData<api::MinistryDirectoryCard>;

class MinistriesDirectoryController : public TeamDirectoryController<api::MinistryDirectoryCard> {
 public:
  explicit MinistriesDirectoryController(foundation::Ref& ref);

 protected:
  QCoro::Task<MinistriesDirectoryData> fetch(std::optional<QString> cursor) override;
  QList<api::MinistryDirectoryCard> sorted(QList<api::MinistryDirectoryCard> cards) const override;

 private:
  std::shared_ptr<MinistriesDirectoryRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<MinistriesDirectoryController>
    ministriesDirectoryControllerProvider;

// A new list sorted by the lower-cased name, compared by UTF-16 code units (no locale collation); cards whose
// lower-cased names are equal keep their order.
QList<api::MinistryDirectoryCard> sortMinistryDirectoryCards(QList<api::MinistryDirectoryCard> cards);

// The loaded cards followed by the next page's, one card per ministry id (the later card wins), sorted by name.
QList<api::MinistryDirectoryCard> mergeMinistryDirectoryCards(const QList<api::MinistryDirectoryCard>& loaded,
                                                              const QList<api::MinistryDirectoryCard>& next);

// One ministry's directory card; fails with the mapped MinistriesDirectoryException (notInDirectory for a
// ministry that is not listed). Auto-disposed: reopening a ministry reads its card again.
extern const foundation::FutureFamily<api::MinistryDirectoryCard, qint64> ministryDirectoryCardProvider;

}  // namespace halvoren

#include "app/features/ministries/application/ministries_list_controller.h"

#include "app/features/ministries/data/ministries_repository.h"
#include "app/features/ministries/domain/ministries_exception.h"

#include "foundation/async/spawn.h"

#include <algorithm>

namespace halvoren {

QList<Ministry> withMinistryPin(const QList<Ministry>& ministries, qint64 ministryId, bool pinned) {
  QList<Ministry> out = ministries;
  for (Ministry& ministry : out) {
    if (ministry.id == ministryId) ministry.isPinned = pinned;
  }
  std::sort(out.begin(), out.end(), [](const Ministry& a, const Ministry& b) {
    if (a.isPinned != b.isPinned) return a.isPinned;
    return a.id > b.id;
  });
  return out;
}

MinistriesListController::MinistriesListController(foundation::Ref& ref)
    : LocalFirstListNotifier(ref, QString::fromUtf16(kMinistriesListKey), ministriesRepositoryProvider) {}

QCoro::Task<bool> MinistriesListController::setPinned(Ministry ministry, bool pinned) {
  const QList<Ministry>* shown = state().valueOrNull();
  if (!shown || !repository()) co_return false;
  const qint64 id = ministry.id;
  setData(withMinistryPin(*shown, id, pinned));
  auto alive = lifetime().token();
  std::shared_ptr<MinistriesRepository> repository = this->repository();
  bool refused = false;
  try {
    if (pinned)
      co_await repository->pinMinistry(id);
    else
      co_await repository->unpinMinistry(id);
  } catch (const MinistriesException&) {
    refused = true;
  }
  if (!alive) co_return !refused;
  if (refused) {
    if (const QList<Ministry>* now = state().valueOrNull()) setData(withMinistryPin(*now, id, !pinned));
    co_return false;
  }
  // The sync rewrites the table; its emission replaces the interim order.
  if (loop()) foundation::spawn(loop()->run(), QStringLiteral("[MinistriesList]"));
  co_return true;
}

const foundation::AsyncNotifierProvider<MinistriesListController> ministriesListControllerProvider =
    foundation::AsyncNotifierProvider<MinistriesListController>::autoDispose(
        QStringLiteral("ministriesListControllerProvider"));

const foundation::Provider<int> ministriesBadgeCountProvider = foundation::Provider<int>::autoDispose(
    QStringLiteral("ministriesBadgeCountProvider"), [](foundation::Ref& ref) {
      const foundation::AsyncValue<QList<Ministry>> ministries = ref.watch(ministriesListControllerProvider);
      const QList<Ministry>* value = ministries.valueOrNull();
      return value ? static_cast<int>(value->size()) : 0;
    });

}  // namespace halvoren

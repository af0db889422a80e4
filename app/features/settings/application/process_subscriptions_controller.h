// ProcessSubscriptionsController: the workflow processes that have written to the user, in the server's
// order, each switched off or on with an optimistic change: the row moves at once, the server's answer
// replaces it, a failure puts that one row back as it was when the change began.
//
//   scope_.watch(processSubscriptionsControllerProvider, [this](const auto& value) { render(value); });
//   co_await container.read(processSubscriptionsControllerProvider.notifier())->setMuted(7, true);
//
// Switches stay usable while a change runs, so changes of one row or of several may overlap. A change only
// ever touches its own row, and an answer (or a failure) no longer speaks for a row that a later change has
// touched since. setMuted fails with the repository's error once its row is restored. Disposed with its
// last watcher. UI thread only.
#pragma once

#include "app/features/settings/data/process_notifications_repository.h"

#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "halvoren_api/model/workflows_models.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>

namespace halvoren {

class ProcessSubscriptionsController
    : public foundation::AsyncNotifier<QList<api::ProcessSubscriptionResponse>> {
 public:
  explicit ProcessSubscriptionsController(foundation::Ref& ref);

  QCoro::Task<QList<api::ProcessSubscriptionResponse>> build() override;

  QCoro::Task<> setMuted(qint64 processId, bool muted);

 private:
  // Replaces the row of `processId` in the list the state holds now, if there is one.
  void replaceRow(qint64 processId, const api::ProcessSubscriptionResponse& row);

  std::shared_ptr<ProcessNotificationsRepository> repository_;
  qint64 issued_ = 0;
  // The number of the last change issued for each process.
  QHash<qint64, qint64> lastChange_;
};

extern const foundation::AsyncNotifierProvider<ProcessSubscriptionsController>
    processSubscriptionsControllerProvider;

}  // namespace halvoren

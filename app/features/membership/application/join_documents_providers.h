// Providers of join documents: the repository on the shared HTTP client, and two families keyed by the
// workspace's slug — joinDocumentsProvider (public, no sign-in needed, nothing marked as signed) and
// joinDocumentsPreviewProvider (the signed-in user's, with the already-signed flags). Each member loads when
// first watched and is disposed with its last watcher; invalidating it loads again.
//
//   scope_.watch(joinDocumentsPreviewProvider(slug), [this](const AsyncValue<QList<JoinDocument>>& v) { … });
//   container.invalidate(joinDocumentsPreviewProvider(slug));   // after a stale-version refusal
//
// UI thread only.
#pragma once

#include "app/features/membership/data/join_documents_repository.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<JoinDocumentsRepository>> joinDocumentsRepositoryProvider;

QCoro::Task<QList<JoinDocument>> loadJoinDocuments(foundation::Ref ref, QString slug);
QCoro::Task<QList<JoinDocument>> loadJoinDocumentsPreview(foundation::Ref ref, QString slug);

extern const foundation::FutureFamily<QList<JoinDocument>, QString> joinDocumentsProvider;
extern const foundation::FutureFamily<QList<JoinDocument>, QString> joinDocumentsPreviewProvider;

}  // namespace halvoren

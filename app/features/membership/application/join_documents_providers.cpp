#include "app/features/membership/application/join_documents_providers.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

QCoro::Task<QList<JoinDocument>> loadJoinDocuments(foundation::Ref ref, QString slug) {
  auto repo = ref.watch(joinDocumentsRepositoryProvider);
  co_return co_await repo->fetch(std::move(slug));
}

QCoro::Task<QList<JoinDocument>> loadJoinDocumentsPreview(foundation::Ref ref, QString slug) {
  auto repo = ref.watch(joinDocumentsRepositoryProvider);
  co_return co_await repo->fetchPreview(std::move(slug));
}

const foundation::Provider<std::shared_ptr<JoinDocumentsRepository>> joinDocumentsRepositoryProvider =
    foundation::Provider<std::shared_ptr<JoinDocumentsRepository>>::autoDispose(
        QStringLiteral("joinDocumentsRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<JoinDocumentsRepository>(ref.watch(apiClientProvider));
        });

const foundation::FutureFamily<QList<JoinDocument>, QString> joinDocumentsProvider =
    foundation::FutureFamily<QList<JoinDocument>, QString>::autoDispose(
        QStringLiteral("joinDocumentsProvider"), loadJoinDocuments);

const foundation::FutureFamily<QList<JoinDocument>, QString> joinDocumentsPreviewProvider =
    foundation::FutureFamily<QList<JoinDocument>, QString>::autoDispose(
        QStringLiteral("joinDocumentsPreviewProvider"), loadJoinDocumentsPreview);

}  // namespace halvoren

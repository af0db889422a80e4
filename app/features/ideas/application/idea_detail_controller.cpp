#include "app/features/ideas/application/idea_detail_controller.h"

#include "app/features/ideas/data/idea_repository.h"

#include "foundation/di/async_notifier_provider.h"

namespace halvoren {

using namespace Qt::StringLiterals;

IdeaDetailController::IdeaDetailController(foundation::Ref& ref, const qint64& ideaId)
    : ideaId_(ideaId), repository_(ref.watch(ideaRepositoryProvider)) {}

QCoro::Task<Idea> IdeaDetailController::build() {
  std::shared_ptr<IdeaRepository> repository = repository_;
  co_return co_await repository->getIdea(ideaId_);
}

const foundation::AsyncNotifierFamily<IdeaDetailController, qint64> ideaDetailControllerProvider =
    foundation::AsyncNotifierFamily<IdeaDetailController, qint64>::autoDispose(
        u"ideaDetailControllerProvider"_s);

}  // namespace halvoren

// IdeaDetailController: one of the user's own submissions, read from the server by id. The submission's page
// watches it when it was opened without the submission.
//
//   scope_.watch(ideaDetailControllerProvider(ideaId), [this](const AsyncValue<Idea>& v) { show(v); });
//
// Read anew each time a page opens it. Auto-dispose per id; UI thread only.
#pragma once

#include "app/features/ideas/domain/idea.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/family.h"

#include <memory>

namespace halvoren {

class IdeaRepository;

class IdeaDetailController : public foundation::AsyncNotifier<Idea> {
 public:
  IdeaDetailController(foundation::Ref& ref, const qint64& ideaId);

  QCoro::Task<Idea> build() override;

 private:
  qint64 ideaId_;
  std::shared_ptr<IdeaRepository> repository_;
};

extern const foundation::AsyncNotifierFamily<IdeaDetailController, qint64> ideaDetailControllerProvider;

}  // namespace halvoren

#include "app/features/questions/application/question_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/features/questions/data/ask_question_repository.h"

#include "halvoren_api/api/workspace_core_api.h"
#include "halvoren_api/model/workspaces_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<MyQuestion> fetchQuestion(foundation::Ref ref, qint64 questionId) {
  std::shared_ptr<AskQuestionRepository> repository = ref.watch(askQuestionRepositoryProvider);
  co_return co_await repository->fetchMyQuestion(questionId);
}

QCoro::Task<bool> fetchIsMember(foundation::Ref ref, QString slug) {
  const AuthState session = ref.watch(authStateControllerProvider);
  if (session.kind() == AuthState::Kind::Unauthenticated ||
      session.kind() == AuthState::Kind::AuthSessionResolving)
    co_return false;
  auto api = std::make_shared<api::WorkspaceCoreApi>(ref.watch(apiClientProvider));
  const auto reply = co_await api->listWorkspaces();
  if (!reply.data) co_return false;
  for (const api::WorkspaceListItemResponse& workspace : reply.data->data) {
    if (workspace.slug == slug) co_return true;
  }
  co_return false;
}

}  // namespace

const foundation::FutureFamily<MyQuestion, qint64> myQuestionDetailProvider =
    foundation::FutureFamily<MyQuestion, qint64>::autoDispose(u"myQuestionDetailProvider"_s, fetchQuestion);

const foundation::FutureFamily<bool, QString> isWorkspaceMemberProvider =
    foundation::FutureFamily<bool, QString>::autoDispose(u"isWorkspaceMemberProvider"_s, fetchIsMember);

}  // namespace halvoren

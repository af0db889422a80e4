#include "app/core/teams/chats/team_chat_opener.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

namespace {

QCoro::Task<> pushChatLocation(foundation::ProviderContainer* container, const QWidget* context,
                               TeamChatOpenRequest request) {
  co_await adaptivePush(*container, context, AppRoutes::chatPath(request.chatId));
}

}  // namespace

TeamChatOpener pushingTeamChatOpener(foundation::ProviderContainer* container) {
  return TeamChatOpener([container](const QWidget* context, TeamChatOpenRequest request) {
    return pushChatLocation(container, context, std::move(request));
  });
}

}  // namespace halvoren

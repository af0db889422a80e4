#include "app/features/groups/presentation/chats/group_chat_opener.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> pushChatLocation(foundation::ProviderContainer* container, const QWidget* context,
                               GroupChatOpenRequest request) {
  co_await adaptivePush(*container, context, AppRoutes::chatPath(request.chatId));
}

}  // namespace

const foundation::Provider<GroupChatOpener> groupChatOpenerProvider =
    foundation::Provider<GroupChatOpener>::keepAlive(u"groupChatOpenerProvider"_s, [](foundation::Ref& ref) {
      foundation::ProviderContainer* container = &ref.container();
      return GroupChatOpener([container](const QWidget* context, GroupChatOpenRequest request) {
        return pushChatLocation(container, context, std::move(request));
      });
    });

}  // namespace halvoren

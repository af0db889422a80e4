#include "app/features/ministries/presentation/chats/ministry_chat_opener.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QCoro::Task<> pushMinistryChatLocation(foundation::ProviderContainer* container, const QWidget* context,
                                       MinistryChatOpenRequest request) {
  const QString location = AppRoutes::chatPath(request.chatId);
  co_await adaptivePush(*container, context, location);
}

}  // namespace

const foundation::Provider<MinistryChatOpener> ministryChatOpenerProvider =
    foundation::Provider<MinistryChatOpener>::keepAlive(
        u"ministryChatOpenerProvider"_s, [](foundation::Ref& ref) {
          foundation::ProviderContainer* container = &ref.container();
          return MinistryChatOpener([container](const QWidget* context, MinistryChatOpenRequest request) {
            return pushMinistryChatLocation(container, context, std::move(request));
          });
        });

}  // namespace halvoren

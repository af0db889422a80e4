#include "app/features/chat/presentation/open/service_chat_redirect_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/ui/common/spinner.h"
#include "app/features/chat/domain/chat_rows.h"
#include "app/features/chat/presentation/folder_views/chat_list_view_sources.h"
#include "app/features/chat/presentation/open/open_chat_thread.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

ServiceChatRedirectScreen::ServiceChatRedirectScreen(foundation::ProviderContainer& container,
                                                     QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"service-chat-redirect"_s);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  auto* spinner = new Spinner(this);
  spinner->setFixedSize(24, 24);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  // After the first frame: the router has finished putting this screen up before it is replaced.
  QPointer<ServiceChatRedirectScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->scope_.watch(
        chatListViewRowsProvider,
        [self](const foundation::AsyncValue<ChatRows>&) {
          if (self) self->onList();
        },
        [self](std::exception_ptr) {
          if (self) self->onList();
        });
  });
}

void ServiceChatRedirectScreen::onList() {
  if (finished_) return;
  const foundation::AsyncValue<ChatRows> list = scope_.read(chatListViewRowsProvider);
  if (!list.hasValue() && !list.hasError()) return;
  finished_ = true;
  foundation::ProviderContainer* container = &scope_.container();
  if (list.hasValue()) {
    for (const ChatListItem& row : *list.valueOrNull()) {
      if (!row.serviceChat()) continue;
      ChatArgs args;
      args.chatId = row.id;
      args.unreadCount = static_cast<int>(row.unreadCount);
      args.isService = true;
      foundation::spawn(openChatThread(container, this, std::move(args), ChatOpenMode::go),
                        u"[ServiceChat]"_s);
      return;
    }
  }
  container->read(appRouterProvider)->go(u"/home"_s);
}

}  // namespace halvoren

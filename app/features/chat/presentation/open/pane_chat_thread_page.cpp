#include "app/features/chat/presentation/open/pane_chat_thread_page.h"

#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/features/chat/presentation/open/chat_screen_builder.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

PaneChatThreadPage::PaneChatThreadPage(foundation::ProviderContainer& container, const ChatArgs& args,
                                       PaneNavigatorController* pane, QWidget* parent)
    : QWidget(parent), args_(args), pane_(pane) {
  setObjectName(QStringLiteral("pane-chat-thread-") + QString::number(args.chatId));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const ChatScreenBuilder build = container.read(chatScreenBuilderProvider);
  if (!build) return;
  QPointer<PaneNavigatorController> guard(pane);
  screen_ = build(
      container, args,
      [guard] {
        if (guard) guard->maybePop();
      },
      this);
  if (screen_) layout->addWidget(screen_);
}

}  // namespace halvoren

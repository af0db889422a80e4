// PaneChatThreadPage: a chat (usually a comment thread) opened as a drill-down inside a master-detail pane:
// the chat screen of chatScreenBuilderProvider whose back action pops the pane's navigator.
//
//   co_await pane->push(new PaneChatThreadPage(container, args, pane), /*elevate=*/false);
//
// Shows nothing while no chat screen builder is supplied. UI thread only; holds the pane weakly.
#pragma once

#include "app/features/chat/presentation/open/chat_args.h"

#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

namespace halvoren {

class PaneNavigatorController;

class PaneChatThreadPage : public QWidget {
  Q_OBJECT

 public:
  PaneChatThreadPage(foundation::ProviderContainer& container, const ChatArgs& args,
                     PaneNavigatorController* pane, QWidget* parent = nullptr);

  const ChatArgs& args() const { return args_; }
  QWidget* chatScreen() const { return screen_; }

 private:
  ChatArgs args_;
  QPointer<PaneNavigatorController> pane_;
  QWidget* screen_ = nullptr;
};

}  // namespace halvoren

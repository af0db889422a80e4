// The two actions of the share dispatcher, run from its rows.
//
// runShareChatFlow: the chat picker with `pickerTitle` (the saved-messages chat first); a picked chat, while
// the dispatcher is still shown, clears the intake and opens in place of it with the shared text in its
// composer and the shared files attached. Closing the picker leaves the dispatcher as it was.
//
// runShareTaskFlow: the task create sheet filled from the payload (ShareTaskPrefill, and a note about the
// files when there are any). A task without files dismisses the dispatcher. With files the dispatcher shows
// its opening card, notes whether the client is online, and waits for the task's server id and then its chat
// (resolveShareTaskChat): a ready chat opens in place of the dispatcher with the files attached; otherwise a
// toast in the window's overlay (taken when the action started, so it shows even once the dispatcher is
// gone) says the files were not sent, and its "Open the task" pushes the task (or "/tasks" without a server
// id). Closing the sheet without a task, or losing the dispatcher meanwhile, leaves everything as it was.
//
//   foundation::spawn(runShareTaskFlow(self, &container, payload, ShareTaskFlowTexts::of(this), onEnd), area);
//
// `onEnd` runs when the flow ends, however it ends. UI thread only; the container outlives the flow.
#pragma once

#include "app/features/share_receive/domain/shared_payload.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

class ShareDispatcherScreen;

// The texts the task flow needs after the dispatcher may be gone, read when it starts.
struct ShareTaskFlowTexts {
  QString filesFailed;
  QString openTask;
  std::function<QString(int count)> filesNote;

  static ShareTaskFlowTexts of(const QWidget* context);
};

QCoro::Task<> runShareChatFlow(QPointer<ShareDispatcherScreen> screen,
                               foundation::ProviderContainer* container, SharedPayload payload,
                               QString pickerTitle, std::function<void()> onEnd);

QCoro::Task<> runShareTaskFlow(QPointer<ShareDispatcherScreen> screen,
                               foundation::ProviderContainer* container, SharedPayload payload,
                               ShareTaskFlowTexts texts, std::function<void()> onEnd);

}  // namespace halvoren

// forwardMessageFlow: forwards one message — the user picks the target in the chat target sheet (the source
// chat left out), the server copies the message there, and the target chat opens. Gives true when the message
// was forwarded; a refusal shows a toast (forwardErrorText) and gives false.
//
//   const bool forwarded = co_await forwardMessageFlow(&container, this, messageId, chatId);
//
// A screen that is gone after the copy is not navigated; a screen gone before it forwards nothing. Errors
// other than the chat's own pass on. UI thread only.
#pragma once

#include "app/features/chat/data/chat_error_reason.h"
#include "app/features/chat/presentation/open/chat_args.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>

class QWidget;

namespace halvoren {

struct ChatListItem;
namespace foundation {
class ProviderContainer;
}

class ChatTabStrings;

QCoro::Task<bool> forwardMessageFlow(foundation::ProviderContainer* container, QPointer<QWidget> context,
                                     qint64 messageId, qint64 chatId);

QString forwardErrorText(const ChatTabStrings& strings, ChatErrorReason reason);

// The arguments the chosen chat opens with: a group or channel with its header data, any other chat by id.
ChatArgs chatArgsForForwardTarget(const ChatListItem& item);

}  // namespace halvoren

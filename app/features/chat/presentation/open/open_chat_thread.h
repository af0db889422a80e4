// openChatThread: the one way into a conversation. In a two-pane window the chat opens in the chats pane of
// the home screen ("/home?chat=<id>" with the arguments as extra), or, asked as a drill-down from inside a
// pane, as a thread page on that pane's navigator; in a single-pane window the chat route "/chat/<id>" is
// pushed, replaced or gone to by `mode`.
//
//   co_await openChatThread(&container, this, chatArgsForRow(row));                       // waits for the
//   pop co_await openChatThread(&container, this, args, ChatOpenMode::push, /*asDrillDown=*/true);
//
// The route extra is a std::shared_ptr<const ChatArgs>. Completes when the navigation step completes: a push
// when its page is popped, the other steps at once. `context` is read only before the first wait; the
// container outlives the router. UI thread only.
#pragma once

#include "app/features/chat/presentation/open/chat_args.h"
#include "app/features/chat/presentation/open/chat_open_mode.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

QCoro::Task<> openChatThread(foundation::ProviderContainer* container, const QWidget* context, ChatArgs args,
                             ChatOpenMode mode = ChatOpenMode::push, bool asDrillDown = false);

// The chat arguments a route extra carries (the shared pointer or the value itself), or none.
std::optional<ChatArgs> chatArgsOfExtra(const std::any& extra);

}  // namespace halvoren

// chatScreenBuilderProvider: how the chats tab's detail pane and its thread pages build a chat screen. The
// chat screen's area supplies the builder at start-up; without one the pane shows nothing for a chat.
//
//   const ChatScreenBuilder build = container.read(chatScreenBuilderProvider);
//   if (build) pane->show(build(container, args, [this] { clearSelection(); }, this));
//
// `onBack` is the screen's back action (none: the router's pop). UI thread only.
#pragma once

#include "app/features/chat/presentation/open/chat_args.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <functional>

class QWidget;

namespace halvoren {

using ChatScreenBuilder =
    std::function<QWidget*(foundation::ProviderContainer& container, const ChatArgs& args,
                           std::function<void()> onBack, QWidget* parent)>;

extern const foundation::Provider<ChatScreenBuilder> chatScreenBuilderProvider;

}  // namespace halvoren

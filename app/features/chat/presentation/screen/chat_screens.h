// Where the chat screen is reachable: registerChatScreens gives the route table the chat row
// ("/chat/:chatId", built from its ChatArgs extra, or from the path's chat id alone) and names the ChatArgs
// extra type for the row's guard; chatScreenBuilderOverride hands the chats pane the same screen.
//
//   registerChatScreens(*registry);                           // start-up, with the other features
//   overrides.push_back(chatScreenBuilderOverride());
//
// The extra may travel as a std::shared_ptr<const ChatArgs> or as a ChatArgs value (chatArgsOfExtra reads
// both). UI thread only.
#pragma once

#include "app/features/chat/presentation/open/chat_args.h"
#include "foundation/di/run_once.h"

#include "foundation/di/provider_base.h"

#include <any>
#include <optional>

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatScreens(AppScreenRegistry& registry);

foundation::Override chatScreenBuilderOverride();

}  // namespace halvoren

// Where the folder settings screens are reachable: "/settings/chat-folders" (the folders list) and
// "/settings/chat-folders/edit" with an optional "id" (the editor).
//
//   registerChatFolderScreens(*registry);     // start-up, with the other features
//
// UI thread only.
#pragma once

namespace halvoren {

class AppScreenRegistry;

void registerChatFolderScreens(AppScreenRegistry& registry);

}  // namespace halvoren

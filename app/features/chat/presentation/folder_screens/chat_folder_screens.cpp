#include "app/features/chat/presentation/folder_screens/chat_folder_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/chat/presentation/folder_screens/chat_folder_edit_screen.h"
#include "app/features/chat/presentation/folder_screens/chat_folders_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerChatFolderScreens(AppScreenRegistry& registry) {
  registry.add(u"/settings/chat-folders"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new ChatFoldersScreen(container);
               });
  registry.add(u"/settings/chat-folders/edit"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 return new ChatFolderEditScreen(container, RouteArguments::chatFolderId(state));
               });
}

}  // namespace halvoren

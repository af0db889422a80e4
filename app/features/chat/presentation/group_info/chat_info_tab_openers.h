// chatInfoTabOpeners: what the media and files tabs of a group's or channel's information screen open (a
// tile the media viewer over the tab's items, a file row its preview) and where their tiles' pictures come
// from (chatTabImagesProvider).
//
//   new ChatMediaTabView(container, args, chatInfoTabOpeners(&container, chatId), page);
//
// UI thread only; the container outlives the tabs.
#pragma once

#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

ChatContentTabDeps chatInfoTabOpeners(foundation::ProviderContainer* container, qint64 chatId);

}  // namespace halvoren

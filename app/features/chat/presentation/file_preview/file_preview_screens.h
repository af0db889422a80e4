// Where the file preview is reachable: registerChatFilePreviewScreens gives the route table the preview rows
// ("/chat/:chatId/file", a question's "…/questions/:questionId/file", a storage folder's "…/preview"), each
// built from its FilePreviewArgs extra over the media cache, and names that extra type for the rows' guards.
//
//   registerChatFilePreviewScreens(*registry);      // start-up, with the other features
//
// UI thread only.
#pragma once

#include "foundation/di/run_once.h"

namespace halvoren {

class AppScreenRegistry;

HALVOREN_RUN_ONCE void registerChatFilePreviewScreens(AppScreenRegistry& registry);

}  // namespace halvoren

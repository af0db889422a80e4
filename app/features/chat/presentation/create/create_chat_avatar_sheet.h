// The photo sheet of the create forms: "Choose from gallery", "Remove photo" (only once a picture was picked)
// and "Cancel", under the form's title ("Channel photo" / "Group photo").
//
//   std::optional<CreateChatPhotoAction> action = co_await showCreateChatAvatarSheet(this, title,
//   hasPreview); if (!alive || !action) co_return;
//
// Keys: "create-chat-photo-choose", "create-chat-photo-remove", "create-chat-photo-cancel". None after
// Cancel, Escape or a tap outside. UI thread only.
#pragma once

#include "app/core/ui/sheets/photo_action_sheet.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

using CreateChatPhotoAction = PhotoSheetAction;

QCoro::Task<std::optional<CreateChatPhotoAction>> showCreateChatAvatarSheet(QWidget* context, QString title,
                                                                            bool hasPreview);

}  // namespace halvoren

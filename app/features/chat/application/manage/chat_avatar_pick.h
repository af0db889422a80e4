// pickChatAvatarBytes: lets the user choose a picture for a group's or channel's photo through the image
// picker and the cropper (a rectangular crop; the desktop's cropper takes the file as it is) and reads the
// chosen file. None when the user cancelled the picker or the crop.
//
//   std::optional<QByteArray> bytes = co_await pickChatAvatarBytes(picker, cropper);
//   if (!bytes) co_return GroupActionOutcome::success;   // cancelled: nothing changes
//
// Fails with halvoren::Error when the file cannot be read, and with whatever the picker or cropper threw.
// UI thread only; takes what it needs by value.
#pragma once

#include "foundation/ports/image_picker.h"

#include "foundation/async/task.h"

#include <QtCore/QByteArray>

#include <memory>
#include <optional>

namespace halvoren {

QCoro::Task<std::optional<QByteArray>> pickChatAvatarBytes(std::shared_ptr<foundation::ImagePicker> picker,
                                                           std::shared_ptr<foundation::ImageCropper> cropper);

// A new local id for one upload (UUID version 4, without braces).
QString newAvatarUploadId();

}  // namespace halvoren

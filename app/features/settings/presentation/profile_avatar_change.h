// changeProfileAvatar: the settings list's "Profile photo" row: asks for the source in the photo sheet, picks
// the picture and uploads it as the own avatar, without any other profile change. A failure shows the error
// toast; a success shows nothing here (the profile header follows the reloaded profile).
//
//   row->setOnTap([this] { foundation::spawn(changeProfileAvatar(this, container_), u"[Settings]"_s); });
//
// Keeps the profile editor's controller alive for the whole operation. Steps after each wait run only while
// `screen` is still shown. UI thread only; the container outlives the operation.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

class QWidget;

namespace halvoren {

QCoro::Task<> changeProfileAvatar(QWidget* screen, foundation::ProviderContainer& container);

}  // namespace halvoren

// showShareContactSheet: the sheet that shares the user's own profile link — as a QR card (the plain link,
// never a scan token), through the share menu with a short text, and on the clipboard with "Link copied".
//
//   co_await showShareContactSheet(this, container, profile);   // completes when the sheet closes
//
// Keys: "share-contact-share", "share-contact-copy". UI thread only; the container outlives the sheet.
#pragma once

#include "halvoren_api/model/users_models.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>

class QWidget;

namespace halvoren {

// The text the share menu gets for `link`, in the language of `context`.
QString shareContactText(const QWidget* context, const QString& link);

// The sheet's content; `sheet` is the sheet's body it is built into.
QWidget* buildShareContactSheetContent(QWidget* sheet, foundation::ProviderContainer& container,
                                       const api::UserProfileResponse& profile);

QCoro::Task<> showShareContactSheet(QWidget* context, foundation::ProviderContainer& container,
                                    api::UserProfileResponse profile);

}  // namespace halvoren

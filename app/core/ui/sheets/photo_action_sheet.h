// showPhotoActionSheet: the sheet of a picture being chosen for a profile or a chat: "choose" in the accent
// colour, "remove" in the destructive colour (only when there is a picture to remove) and "cancel", under the
// sheet's title.
//
//   std::optional<PhotoSheetAction> action = co_await showPhotoActionSheet(
//       this, {.title = t.photoTitle(), .choose = t.choose(), .remove = t.remove(), .cancel = t.cancel()},
//       u"profile-photo"_s, hasPreview);
//
// Keys: keyPrefix + "-choose", "-remove" and "-cancel". None after Cancel, Escape or a tap outside. UI thread
// only.
#pragma once

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <optional>

class QWidget;

namespace halvoren {

enum class PhotoSheetAction { choose, remove };

struct PhotoActionSheetTexts {
  QString title;
  QString choose;
  QString remove;
  QString cancel;
};

QCoro::Task<std::optional<PhotoSheetAction>> showPhotoActionSheet(QWidget* context,
                                                                  PhotoActionSheetTexts texts,
                                                                  QString keyPrefix, bool canRemove);

}  // namespace halvoren

// showEmojiPickerSheet: the sheet behind the reaction bar's "more" button: a title above the emoji picker
// (categories, search, skin tones and the recently used emoji), 60 % of the window's height; a pick closes
// it with that emoji.
//
//   std::optional<QString> emoji =
//       co_await showEmojiPickerSheet(this, container, strings.messageMenuAllReactions());
//
// The picker counts the pick among its recently used emoji itself. Completes with none when the sheet is
// dismissed or the context is gone before it opens. The sheet's content is keyed "emoji-picker". UI thread
// only; `container` must outlive the sheet.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

QCoro::Task<std::optional<QString>> showEmojiPickerSheet(QPointer<QWidget> context,
                                                         foundation::ProviderContainer& container,
                                                         QString title);

}  // namespace halvoren

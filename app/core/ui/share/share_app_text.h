// shareAppText: shares a text through the system's share menu, anchored next to the element that asked.
//
//   spawn(shareAppText(button, container.read(shareSheetProvider), inviteLink), u"[share]"_s);
//
// Never fails: when the menu cannot open, an error toast "Couldn't open the share sheet" appears, and where
// the text went to the clipboard for want of a menu (Linux), the toast "Copied" — unless the element is gone
// by then. UI thread only.
#pragma once

#include "foundation/ports/share_sheet.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

QCoro::Task<> shareAppText(QPointer<QWidget> context, std::shared_ptr<foundation::ShareSheet> sheet,
                           QString text);

}  // namespace halvoren

// shareAppText: shares a text through the system's share menu, anchored next to the element that asked.
//
//   spawn(shareAppText(button, container.read(shareSheetProvider), inviteLink), u"[share]"_s);
//
// Never fails: when the menu cannot open, an error toast "Couldn't open the share sheet" appears, and where
// the text went to the clipboard for want of a menu (Linux), the toast "Copied" — unless the element is gone
// by then. confirmShareOutcome gives any other share (a file) the same "Copied":
//
//   confirmShareOutcome(this, co_await system->shareFile(copy, anchor));
//
// UI thread only.
#pragma once

#include "foundation/ports/share_sheet.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

QCoro::Task<> shareAppText(QPointer<QWidget> context, std::shared_ptr<foundation::ShareSheet> sheet,
                           QString text);

// The toast "Copied" in `context`'s window when the share went to the clipboard; nothing when a share menu
// took it, or without a context.
void confirmShareOutcome(QWidget* context, foundation::ShareOutcome outcome);

}  // namespace halvoren

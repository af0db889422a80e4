#include "foundation/ports/share_sheet.h"

namespace halvoren::foundation {

QCoro::Task<ShareOutcome> DesktopShareSheet::shareText(QString text, std::optional<QRect>) {
  co_await clipboard_->writeText(std::move(text));
  co_return ShareOutcome::copied;
}

}  // namespace halvoren::foundation

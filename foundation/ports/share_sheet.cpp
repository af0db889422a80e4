#include "foundation/ports/share_sheet.h"

namespace halvoren::foundation {

QCoro::Task<> DesktopShareSheet::shareText(QString text, std::optional<QRect>) {
  co_await clipboard_->writeText(std::move(text));
}

}  // namespace halvoren::foundation

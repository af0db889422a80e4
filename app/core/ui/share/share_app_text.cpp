#include "app/core/ui/share/share_app_text.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/l10n/share_strings.h"

namespace halvoren {

QCoro::Task<> shareAppText(QPointer<QWidget> context, std::shared_ptr<foundation::ShareSheet> sheet,
                           QString text) {
  std::optional<QRect> anchor;
  if (context && context->isVisible() && !context->size().isEmpty()) {
    anchor = QRect(context->mapToGlobal(QPoint(0, 0)), context->size());
  }
  bool failed = false;
  foundation::ShareOutcome outcome = foundation::ShareOutcome::shown;
  try {
    outcome = co_await sheet->shareText(std::move(text), anchor);
  } catch (...) {
    failed = true;
  }
  if (!context) co_return;
  if (failed) {
    showAppToast(context.data(), ShareStrings::of(context.data()).shareSheetFailed(),
                 {.kind = FeedbackKind::error});
  } else {
    confirmShareOutcome(context.data(), outcome);
  }
}

void confirmShareOutcome(QWidget* context, foundation::ShareOutcome outcome) {
  // Nothing else on screen shows that the share is on the clipboard.
  if (!context || outcome != foundation::ShareOutcome::copied) return;
  showAppToast(context, ShareStrings::of(context).shareCopied(), {.kind = FeedbackKind::success});
}

}  // namespace halvoren

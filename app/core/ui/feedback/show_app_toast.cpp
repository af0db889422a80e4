#include "app/core/ui/feedback/show_app_toast.h"

#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"

#include <chrono>

using namespace std::chrono_literals;

namespace halvoren {

void showAppToast(QWidget* context, const QString& message, ToastOptions options) {
  if (!context) return;
  showAppToastVia(AppOverlay::of(context), message, std::move(options));
}

void showAppToastVia(AppOverlay* overlay, const QString& message, ToastOptions options) {
  if (!overlay) return;
  const bool hasAction = options.actionLabel && options.onAction;
  auto builder = [message, options = std::move(options), hasAction](
                     QWidget* parent, std::function<void()> dismiss) -> QWidget* {
    std::function<void()> action;
    if (hasAction) {
      // The action first closes the toast (exit animation), then runs.
      action = [dismiss, onAction = options.onAction] {
        dismiss();
        onAction();
      };
    }
    auto* toast = new AppToast(options.kind, message, hasAction ? options.actionLabel : std::nullopt,
                               std::move(action), parent);
    if (options.toastKey) toast->setObjectName(*options.toastKey);
    return toast;
  };
  auto* entry = new ToastEntry(overlay, hasAction ? 5000ms : 3000ms, std::move(builder));
  entry->present();
}

void showAppTopBannerVia(AppOverlay* overlay, ToastEntry::ContentBuilder builder) {
  if (!overlay) return;
  auto* entry = new ToastEntry(overlay, 4000ms, std::move(builder), ToastEntry::Placement::trailingClear);
  entry->present();
}

}  // namespace halvoren

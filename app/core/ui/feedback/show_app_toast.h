// Showing toasts and top banners in the window's single toast slot.
//
// A toast shows the kind's icon, the message and an optional action; it stays 3 s after it has fully
// appeared, 5 s when it has an action (both a label and a callback). A top banner shows any content for 4 s.
// Showing one removes the one on screen at once.
//
//   showAppToast(this, u"Link copied"_s, {.kind = FeedbackKind::success});
//   AppOverlay* overlay = AppOverlay::of(this);                 // capture before the context goes away…
//   co_await sendReport();
//   showAppToastVia(overlay, u"Report sent. Thank you!"_s, {.kind = FeedbackKind::success});   // …use it
//   after
//
// UI thread only.
#pragma once

#include "app/core/theme/feedback_kind.h"
#include "app/core/ui/feedback/toast_entry.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

class AppOverlay;

struct ToastOptions {
  FeedbackKind kind = FeedbackKind::info;
  std::optional<QString> actionLabel;
  std::function<void()> onAction;
  // Object name of the toast body, to find a particular toast again ("session-end-notice").
  std::optional<QString> toastKey;
};

// Shows a toast in the root overlay of `context`'s window; does nothing without a context.
void showAppToast(QWidget* context, const QString& message, ToastOptions options = {});
// Shows a toast in `overlay`; does nothing for a null overlay.
void showAppToastVia(AppOverlay* overlay, const QString& message, ToastOptions options = {});
// Shows the content that `builder` returns in the toast slot for 4 s; the builder's dismiss callback starts
// the exit animation.
void showAppTopBannerVia(AppOverlay* overlay, ToastEntry::ContentBuilder builder);

}  // namespace halvoren

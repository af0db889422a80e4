// FeedbackKind: the tone of a status message (toasts, inline feedback, strength bars), in this fixed order.
//
//   showAppToast(this, text, {.kind = FeedbackKind::success});
//   painter.setPen(colors(this).toneOf(FeedbackKind::error));
//
// A plain enum; any thread.
#pragma once

namespace halvoren {

enum class FeedbackKind { error, warning, success, info };

}  // namespace halvoren

#include "app/core/ui/feedback/feedback_icons.h"

#include "app/core/theme/icons.h"

namespace halvoren {

char32_t feedbackIcon(FeedbackKind kind) {
  switch (kind) {
    case FeedbackKind::error:
      return Icons::xCircle;
    case FeedbackKind::warning:
      return Icons::warning;
    case FeedbackKind::success:
      return Icons::checkCircle;
    case FeedbackKind::info:
      break;
  }
  return Icons::info;
}

}  // namespace halvoren

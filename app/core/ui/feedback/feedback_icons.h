// The icon of each feedback kind (crossed circle, warning triangle, check in a circle, information sign).
//
//   paintIcon(p, box, feedbackIcon(kind), 24, colors(this).toneOf(kind));
//
// Pure function.
#pragma once

#include "app/core/theme/feedback_kind.h"

namespace halvoren {

char32_t feedbackIcon(FeedbackKind kind);

}  // namespace halvoren

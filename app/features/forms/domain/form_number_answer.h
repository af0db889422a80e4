// formNumberAnswer: the answer a number field's text stands for — a JSON integer when the text is an
// integer literal, else a floating-point number; "," is read as the decimal point.
//
//   formNumberAnswer(u" 1,5 "_s);   // 1.5
//   formNumberAnswer(u"12"_s);      // 12 (an integer)
//   formNumberAnswer(u"abc"_s);     // none: not a number
//
// An optional sign, digits and at most one decimal point; nothing else (no exponent, no blanks inside, no
// infinity). Blank text is none too: the caller tells "empty" from "not a number" by trimming first.
// Pure; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<foundation::Json> formNumberAnswer(const QString& text);

}  // namespace halvoren

// formAnswerText: how the member's submission list writes one stored answer under its key: "—" for nothing or
// false, "✓" for true, a file count for a list of media upload ids, the texts of any other list joined by
// ", ", the place of a city answer, and any other value as its text.
//
//   label->setText(formAnswerText(FormsStrings::of(this), submission.answers.valueAt(i)));
//
// Pure; any thread.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QString>

namespace halvoren {

class FormsStrings;

QString formAnswerText(const FormsStrings& texts, const foundation::Json& value);

}  // namespace halvoren

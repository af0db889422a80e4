// The registered name of a church's legal entity as its public page shows it.
//
//   normalizeLegalName(u"ООО \"ЛУЧ\""_s);   // "ООО «Луч»"
//   normalizeLegalName(u"Church \"Hope\""_s); // "Church «Hope»" (mixed case is trusted as typed)
//
// White space is collapsed and quote pairs become guillemets. A name typed in capitals only is brought to
// sentence case (the first letter, and the first letter after each «), keeping the Russian legal-form
// abbreviations (ООО, АНО, ЕХБ, …) in capitals. Pure function.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

QString normalizeLegalName(const std::optional<QString>& raw);

}  // namespace halvoren

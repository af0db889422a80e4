// Version texts as numbers: "1.4.2+57" → 1, 4, 2; comparison component by component.
//
//   parseVersionComponents(u"2.0.0-beta.1"_s);        // {2, 0, 0}
//   compareVersionStrings(u"1.10.0"_s, u"1.4.2"_s);   // positive
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

// Build metadata ("+…") and a pre-release suffix ("-…") are ignored; none for an empty or non-numeric part.
std::optional<QList<qint64>> parseVersionComponents(const QString& text);

// The sign of the first differing component (a missing one counts as 0); none when either side does not
// parse.
std::optional<int> compareVersionStrings(const QString& a, const QString& b);

}  // namespace halvoren

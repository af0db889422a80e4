// IdeaType: what a submission or a board card reports — a bug, an idea, or a word this client does not know.
// The raw text stays beside it on the records, so an unknown word is still shown and written back.
//
//   ideaTypeFromRaw(u"bug")   // IdeaType::bug; "Feature" gives IdeaType::unknown
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace halvoren {

enum class IdeaType { bug, idea, unknown };

// Upper-cases the text: "BUG" is bug, "IDEA" is idea, anything else unknown.
IdeaType ideaTypeFromRaw(QStringView raw);

// "IdeaType.bug", …
QString toString(IdeaType type);

}  // namespace halvoren

// Handles shown as names where a message is quoted (the reply preview): "@anna" becomes "@Anna Petrova" when
// the message list knows that name.
//
//   applyMentionNames(u"ask @Anna"_s, {{u"anna"_s, u"Anna Petrova"_s}});   // "ask @Anna Petrova"
//
// `names` maps lower-cased handles to display names; a missing or blank name keeps the handle as written. A
// name is shown with its direction controls replaced (withDirectionControlsReplaced).
// Pure; any thread.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

namespace halvoren {

QString mentionDisplayText(const QString& handle, const QHash<QString, QString>& names);
QString applyMentionNames(const QString& text, const QHash<QString, QString>& names);

}  // namespace halvoren

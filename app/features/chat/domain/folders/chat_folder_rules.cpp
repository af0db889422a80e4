#include "app/features/chat/domain/folders/chat_folder_rules.h"

#include "app/features/chat/domain/folders/chat_folder_json.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

QString ChatFolderRules::encode() const {
  return QString::fromUtf8(foundation::dumpJson(chatFolderRulesToJson(*this)));
}

ChatFolderRules ChatFolderRules::decode(const QString& text) {
  try {
    const foundation::Json value = foundation::parseJson(text.toUtf8());
    if (!value.is_object()) return {};
    return chatFolderRulesFromJson(value);
  } catch (const std::exception&) {
    // Not JSON, or a rule of the wrong type: the row still shows, collecting everything.
    return {};
  }
}

size_t qHash(const ChatFolderRules& r, size_t seed) {
  const bool flags[] = {
      r.includePersonal,    r.includeGroups,     r.includeChannels, r.includeWorkspaceNotice,
      r.includeSmallGroups, r.includeMinistries, r.includeTasks,    r.onlyUnread,
      r.hideMuted,          r.manualOnly};
  return qHashRange(std::begin(flags), std::end(flags), seed);
}

}  // namespace halvoren

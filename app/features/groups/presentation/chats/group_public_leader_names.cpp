#include "app/features/groups/presentation/chats/group_public_leader_names.h"

#include "app/l10n/groups_chats_strings.h"

#include <QtCore/QStringList>

namespace halvoren {

using namespace Qt::StringLiterals;

QStringList groupPublicLeaderNames(const api::GroupPublicCard& card) {
  QStringList names;
  if (card.leaders) {
    for (const api::GroupDirectoryLeader& leader : *card.leaders) {
      const QString name = (leader.firstName + u' ' + leader.lastName.value_or(QString())).trimmed();
      if (!name.isEmpty()) names.append(name);
    }
  }
  if (names.isEmpty()) {
    for (const QString& first : card.leaderFirstNames) {
      if (!first.trimmed().isEmpty()) names.append(first.trimmed());
    }
  }
  return names;
}

std::optional<QString> groupRecipientLeadersLine(const GroupsChatsStrings& texts,
                                                 const api::GroupPublicCard& card) {
  const QStringList names = groupPublicLeaderNames(card);
  if (names.isEmpty()) return std::nullopt;
  return texts.groupChatsContactLeaders(names);
}

}  // namespace halvoren

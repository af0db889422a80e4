#include "app/core/teams/data/team_repository_base.h"

namespace halvoren {

QString teamCallTarget(const SessionSource& session, QStringView what) {
  const QString workspace = session ? session().workspaceId() : QString();
  return what.toString() + u'@' + workspace;
}

}  // namespace halvoren

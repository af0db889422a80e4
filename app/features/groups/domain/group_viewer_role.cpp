#include "app/features/groups/domain/group_viewer_role.h"

namespace halvoren {

using namespace Qt::StringLiterals;

GroupViewerRole parseGroupViewerRole(const QString& wire) {
  if (wire == u"ADMIN") return GroupViewerRole::admin;
  if (wire == u"RESPONSIBLE") return GroupViewerRole::responsible;
  if (wire == u"LEADER") return GroupViewerRole::leader;
  if (wire == u"MEMBER") return GroupViewerRole::member;
  return GroupViewerRole::unknown;
}

QString toString(GroupViewerRole role) {
  switch (role) {
    case GroupViewerRole::admin:
      return u"GroupViewerRole.admin"_s;
    case GroupViewerRole::responsible:
      return u"GroupViewerRole.responsible"_s;
    case GroupViewerRole::leader:
      return u"GroupViewerRole.leader"_s;
    case GroupViewerRole::member:
      return u"GroupViewerRole.member"_s;
    case GroupViewerRole::unknown:
      break;
  }
  return u"GroupViewerRole.unknown"_s;
}

}  // namespace halvoren

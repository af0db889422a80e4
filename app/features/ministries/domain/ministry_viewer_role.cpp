#include "app/features/ministries/domain/ministry_viewer_role.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MinistryViewerRole parseMinistryViewerRole(const QString& wire) {
  if (wire == u"ADMIN") return MinistryViewerRole::admin;
  if (wire == u"RESPONSIBLE") return MinistryViewerRole::responsible;
  if (wire == u"LEADER") return MinistryViewerRole::leader;
  if (wire == u"MEMBER") return MinistryViewerRole::member;
  return MinistryViewerRole::unknown;
}

QString toString(MinistryViewerRole role) {
  switch (role) {
    case MinistryViewerRole::admin:
      return u"MinistryViewerRole.admin"_s;
    case MinistryViewerRole::responsible:
      return u"MinistryViewerRole.responsible"_s;
    case MinistryViewerRole::leader:
      return u"MinistryViewerRole.leader"_s;
    case MinistryViewerRole::member:
      return u"MinistryViewerRole.member"_s;
    case MinistryViewerRole::unknown:
      break;
  }
  return u"MinistryViewerRole.unknown"_s;
}

}  // namespace halvoren

// TeamMembersPort: what the members screen of a team (a small group, a ministry) takes from its feature: the
// roster and permissions providers, who may manage, the removal call, how a member is named and opened, the
// texts, glyphs, keys and the add-members location.
//
//   TeamMembersPort port{.keyPrefix = u"group-members"_s, .removeConfirmKey = u"group-member-remove-confirm"_s,
//                        .roster = &groupRosterProvider, .permissions = &myWorkspacePermissionsProvider, ...};
//
// Object names are the prefix, prefix + "-add", "-loading", "-error" and "-retry"; the rows are the body's.
// A value; UI thread only.
#pragma once

#include "app/core/teams/people/model/team_member.h"
#include "app/core/teams/people/team_refusal_text.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

struct TeamMembersTexts {
  QString title;
  QString addMembers;
  QString loadFailed;
  QString retry;
  QString cancel;
  QString removeTitle;
  QString remove;
  QString removed;
};

struct TeamMembersPort {
  QString keyPrefix;
  QString removeConfirmKey;
  // The area of the log lines of the screen's background work.
  QString area;
  const foundation::FutureFamily<QList<TeamMember>, qint64>* roster = nullptr;
  // The viewer's permission codes in the active workspace.
  const foundation::FutureProvider<QSet<QString>>* permissions = nullptr;
  // Whether the signed-in user (unknown while it loads) with these codes may add and remove members.
  std::function<bool(std::optional<qint64> userId, const QSet<QString>& codes)> mayManage;
  std::function<TeamMembersTexts(const QWidget*)> texts;
  // The member as a row and the questions name them ("Member" when the display name is empty).
  std::function<QString(const QWidget*, const TeamMember&)> shownName;
  // The removal question's text for the shown name.
  std::function<QString(const QWidget*, const QString& name)> removeText;
  std::function<QCoro::Task<TeamRefusalText>(foundation::ProviderContainer* container, qint64 teamId,
                                             qint64 userId)>
      remove;
  char32_t addGlyph = 0;
  char32_t removeGlyph = 0;
  // The add-members location and its extra (the team).
  std::function<QString(qint64 teamId)> addPath;
  std::any addExtra;
  // Whether a failed roster stays on its failure page while Retry loads it again (else the progress shows).
  bool failureWhileReloading = false;
};

}  // namespace halvoren

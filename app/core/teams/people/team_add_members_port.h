// TeamAddMembersPort: what the add-members screen of a team (a small group, a ministry) takes from its
// feature: the roster and candidates providers, the call that adds, the texts, the keys and the members
// location to fall back to.
//
//   TeamAddMembersPort port{.keyPrefix = u"ministry-"_s, .area = u"[MinistryMembers]"_s,
//                           .roster = &ministryRosterProvider, .candidates = &ministryMemberCandidatesProvider,
//                           .people = ministryCandidatePeople, .add = addToMinistry, ...};
//
// Object names are the prefix followed by "add-members", "add-members-submit", "add-members-loading",
// "add-members-query-loading", "add-members-error" and "add-members-retry". A value; UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/teams/people/model/team_candidates_search.h"
#include "app/core/teams/people/model/team_member.h"
#include "app/core/teams/people/team_refusal_text.h"

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}  // namespace foundation

struct TeamAddMembersTexts {
  QString title;
  QString add;
  QString searchHint;
  QString noPeople;
  QString candidatesFailed;
  QString retry;
};

// What an add request came back with: the ids the server added, or the refusal.
struct TeamAddMembersReply {
  QList<qint64> addedUserIds;
  TeamRefusalText refusal;
};

// The reply of a feature's add outcome: its added ids and its refusal as `text(widget, failure)` tells it.
template <typename Outcome, typename Text>
TeamAddMembersReply teamAddMembersReply(const Outcome& outcome, Text text) {
  return TeamAddMembersReply{outcome.addedUserIds, teamRefusalText(outcome.failure, std::move(text))};
}

struct TeamAddMembersPort {
  QString keyPrefix;
  // The area of the log lines of the screen's background work.
  QString area;
  const foundation::FutureFamily<QList<TeamMember>, qint64>* roster = nullptr;
  const foundation::FutureFamily<QList<TeamMemberCandidate>, TeamCandidatesQuery>* candidates = nullptr;
  std::function<TeamAddMembersTexts(const QWidget*)> texts;
  // The picker's entries: the candidates not in the roster (all of them while it is unknown).
  std::function<QList<PickerPerson>(const QList<TeamMemberCandidate>&,
                                    const std::optional<QList<TeamMember>>&)>
      people;
  std::function<QCoro::Task<TeamAddMembersReply>(foundation::ProviderContainer* container, qint64 teamId,
                                                 QList<qint64> userIds)>
      add;
  // The toast after `added` people came in (none when everybody chosen was in already).
  std::function<QString(const QWidget*, qsizetype added)> addedText;
  // Where "back" goes when there is nothing to pop: the team's members.
  std::function<QString(qint64 teamId)> membersPath;
};

}  // namespace halvoren

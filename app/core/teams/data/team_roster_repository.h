// TeamRosterRepository<Roster, Dao>: a team repository (groups, ministries) with the roster calls both share:
// who is in the team and who is responsible for it, adding members (each id once, in first-occurrence order;
// the answer is the ids the server added, none when it says nothing), removing one, and adding and removing a
// leader. Every call maps an HTTP failure to the feature's exception; other errors pass unchanged.
//
// `Roster` names the feature's records (Api, Member, Responsible) and declares `Calls`, which the feature's
// repository source defines with the generated operations and its failure mapping, before it instantiates
// the template (the members are in team_roster_repository_impl.h):
//
//   struct GroupRoster { using Api = api::GroupCoreApi; using Member = GroupMember;
//                        using Responsible = GroupResponsible; struct Calls; };
//   class GroupsRepository : public TeamRosterRepository<GroupRoster, SmallGroupsDao> { … };
//
// TeamChatLinksRepository<Roster, Dao> adds the calls on the chats linked to a team that both share: listing
// them, linking an existing chat, unlinking one, deleting one and making one the default (the ones that answer
// a link fail with a plain Error when the reply has no body). `Roster` then also names ChatLink.
//
// UI thread (the calls' own).
#pragma once

#include "app/core/teams/data/team_repository_base.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

namespace halvoren {

template <typename Roster, typename Dao>
class TeamRosterRepository : public TeamRepositoryBase<typename Roster::Api, Dao> {
 public:
  using TeamRepositoryBase<typename Roster::Api, Dao>::TeamRepositoryBase;

  QCoro::Task<QList<typename Roster::Member>> listMembers(qint64 teamId);
  QCoro::Task<QList<typename Roster::Responsible>> listResponsibles(qint64 teamId);
  QCoro::Task<QList<qint64>> addMembers(qint64 teamId, QList<qint64> userIds);
  QCoro::Task<> removeMember(qint64 teamId, qint64 userId);
  QCoro::Task<> addLeader(qint64 teamId, qint64 userId);
  QCoro::Task<> removeLeader(qint64 teamId, qint64 userId);
};

template <typename Roster, typename Dao>
class TeamChatLinksRepository : public TeamRosterRepository<Roster, Dao> {
 public:
  using TeamRosterRepository<Roster, Dao>::TeamRosterRepository;

  // A link's `id` addresses it.
  QCoro::Task<QList<typename Roster::ChatLink>> listChats(qint64 teamId);
  QCoro::Task<typename Roster::ChatLink> bindChat(qint64 teamId, qint64 chatId);
  QCoro::Task<> unbindChat(qint64 teamId, qint64 linkId);
  QCoro::Task<> deleteChat(qint64 teamId, qint64 linkId);
  QCoro::Task<typename Roster::ChatLink> setDefaultChat(qint64 teamId, qint64 linkId);
};

}  // namespace halvoren

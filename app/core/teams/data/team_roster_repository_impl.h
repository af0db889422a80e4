// The members of TeamRosterRepository, for the one source of each feature's repository, which defines its
// roster's calls and then instantiates the template:
//
//   struct GroupRoster::Calls {
//     using Api = TeamApiCalls<&mapGroupsHttpException>;
//     using LeaderRequest = api::AddGroupLeaderRequest;
//     static constexpr auto listMembers = &api::GroupCoreApi::listGroupMembers;   // and listResponsibles,
//   };                                                   // addMembers, removeMember, addLeader, removeLeader
//   template class TeamRosterRepository<GroupRoster, SmallGroupsDao>;
//
// UI thread only.
#pragma once

#include "app/core/teams/data/team_api_calls.h"
#include "app/core/teams/data/team_roster_repository.h"

#include "halvoren_api/model/chats_models.h"

namespace halvoren {

template <typename Roster, typename Dao>
QCoro::Task<QList<typename Roster::Member>> TeamRosterRepository<Roster, Dao>::listMembers(qint64 teamId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::template records<typename Roster::Member>((*this->api_.*Calls::listMembers)(teamId));
}

template <typename Roster, typename Dao>
QCoro::Task<QList<typename Roster::Responsible>> TeamRosterRepository<Roster, Dao>::listResponsibles(
    qint64 teamId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::template records<typename Roster::Responsible>(
      (*this->api_.*Calls::listResponsibles)(teamId));
}

template <typename Roster, typename Dao>
QCoro::Task<QList<qint64>> TeamRosterRepository<Roster, Dao>::addMembers(qint64 teamId,
                                                                         QList<qint64> userIds) {
  using Calls = typename Roster::Calls;
  api::AddChatParticipantsRequest request;
  request.userIds = teamDistinctIds(userIds);
  return Calls::Api::added((*this->api_.*Calls::addMembers)(teamId, std::move(request)));
}

template <typename Roster, typename Dao>
QCoro::Task<> TeamRosterRepository<Roster, Dao>::removeMember(qint64 teamId, qint64 userId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::done((*this->api_.*Calls::removeMember)(teamId, userId));
}

template <typename Roster, typename Dao>
QCoro::Task<> TeamRosterRepository<Roster, Dao>::addLeader(qint64 teamId, qint64 userId) {
  using Calls = typename Roster::Calls;
  typename Calls::LeaderRequest request;
  request.userId = userId;
  return Calls::Api::done((*this->api_.*Calls::addLeader)(teamId, std::move(request)));
}

template <typename Roster, typename Dao>
QCoro::Task<> TeamRosterRepository<Roster, Dao>::removeLeader(qint64 teamId, qint64 userId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::done((*this->api_.*Calls::removeLeader)(teamId, userId));
}

}  // namespace halvoren

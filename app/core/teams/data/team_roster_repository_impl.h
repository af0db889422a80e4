// The members of TeamRosterRepository, for the one source of each feature's repository, which defines its
// roster's calls and then instantiates the template:
//
//   struct GroupRoster::Calls {
//     using Api = TeamApiCalls<&mapGroupsHttpException>;
//     using LeaderRequest = api::AddGroupLeaderRequest;
//     static constexpr auto listMembers = &api::GroupCoreApi::listGroupMembers;   // and listResponsibles,
//     …                                                  // addMembers, removeMember, addLeader, removeLeader
//     using BindRequest = api::BindGroupChatRequest;   // and listChats, bindChat, unbindChat, deleteChat,
//     static constexpr const char16_t* bindChatName = u"bindGroupChat";  // setDefaultChat, setDefaultChatName
//   };
//   template class TeamRosterRepository<GroupRoster, SmallGroupsDao>;
//   template class TeamChatLinksRepository<GroupRoster, SmallGroupsDao>;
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

template <typename Roster, typename Dao>
QCoro::Task<QList<typename Roster::ChatLink>> TeamChatLinksRepository<Roster, Dao>::listChats(qint64 teamId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::template records<typename Roster::ChatLink>((*this->api_.*Calls::listChats)(teamId));
}

template <typename Roster, typename Dao>
QCoro::Task<typename Roster::ChatLink> TeamChatLinksRepository<Roster, Dao>::bindChat(qint64 teamId,
                                                                                      qint64 chatId) {
  using Calls = typename Roster::Calls;
  typename Calls::BindRequest request;
  request.chatId = chatId;
  return Calls::Api::template one<typename Roster::ChatLink>(
      (*this->api_.*Calls::bindChat)(teamId, std::move(request)), Calls::bindChatName);
}

template <typename Roster, typename Dao>
QCoro::Task<> TeamChatLinksRepository<Roster, Dao>::unbindChat(qint64 teamId, qint64 linkId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::done((*this->api_.*Calls::unbindChat)(teamId, linkId));
}

template <typename Roster, typename Dao>
QCoro::Task<> TeamChatLinksRepository<Roster, Dao>::deleteChat(qint64 teamId, qint64 linkId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::done((*this->api_.*Calls::deleteChat)(teamId, linkId));
}

template <typename Roster, typename Dao>
QCoro::Task<typename Roster::ChatLink> TeamChatLinksRepository<Roster, Dao>::setDefaultChat(qint64 teamId,
                                                                                            qint64 linkId) {
  using Calls = typename Roster::Calls;
  return Calls::Api::template one<typename Roster::ChatLink>(
      (*this->api_.*Calls::setDefaultChat)(teamId, linkId), Calls::setDefaultChatName);
}

}  // namespace halvoren

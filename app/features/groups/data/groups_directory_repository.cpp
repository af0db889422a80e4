#include "app/features/groups/data/groups_directory_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/teams/data/team_directory_requests.h"
#include "app/core/teams/panes/team_directory_calls.h"
#include "app/features/groups/data/public_groups_repository.h"
#include "foundation/http/http_exception.h"

#include "halvoren_api/api/group_directory_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Envelope>
GroupsDirectoryPage pageOf(const api::ApiReply<Envelope>& reply) {
  GroupsDirectoryPage page;
  if (!reply.data) return page;
  page.items = reply.data->data;
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  return page;
}

// A church's public groups fail for a guest only as "not public" (a church that hides its groups or does not
// exist) or as anything else.
GroupsDirectoryException showcaseFailureOf(const GuestGroupsException& failure) {
  std::exception_ptr cause;
  if (failure.cause()) cause = std::make_exception_ptr(*failure.cause());
  const GroupsDirectoryErrorReason reason = failure.reason() == GuestGroupsErrorReason::notPublic
                                                ? GroupsDirectoryErrorReason::showcaseUnavailable
                                                : GroupsDirectoryErrorReason::unknown;
  return GroupsDirectoryException(reason, failure.message(), cause);
}

const TeamDirectoryFailures& failures() {
  return teamDirectoryFailures<GroupsDirectoryException, &mapGroupsDirectoryHttpException,
                               GroupsDirectoryErrorReason::unknown>();
}

}  // namespace

GroupsDirectoryRepository::GroupsDirectoryRepository(std::shared_ptr<foundation::HttpClient> client)
    : directoryApi_(std::make_shared<api::GroupDirectoryApi>(client)),
      publicGroups_(std::make_shared<PublicGroupsRepository>(std::move(client))) {}

QCoro::Task<GroupsDirectoryPage> GroupsDirectoryRepository::fetchPage(
    GroupsDirectoryPageRequest request) const {
  auto directoryApi = directoryApi_;
  auto call = directoryApi->listGroupsDirectory(request.latitude, request.longitude, request.radiusKm,
                                                request.districtId, request.metroStationId, request.cursor);
  auto awaited = awaitTeamDirectoryCall(std::move(call), failures());
  co_return pageOf(co_await std::move(awaited));
}

QCoro::Task<api::GroupPublicCard> GroupsDirectoryRepository::fetchCard(
    qint64 groupId, std::optional<double> latitude, std::optional<double> longitude) const {
  auto directoryApi = directoryApi_;
  auto call = directoryApi->getGroupDirectoryCard(groupId, latitude, longitude);
  auto awaited = awaitTeamDirectoryCall(std::move(call), failures());
  const auto reply = co_await std::move(awaited);
  co_return teamDirectoryBody(reply, failures(), u"getGroupDirectoryCard"_s);
}

QCoro::Task<api::GroupContactLeaderResponse> GroupsDirectoryRepository::contactLeader(qint64 groupId,
                                                                                      QString message) const {
  auto directoryApi = directoryApi_;
  return contactTeamLeaders<api::GroupContactLeaderRequest>(
      attempts_, u"group-contact:"_s + QString::number(groupId), std::move(message),
      [directoryApi, groupId](const QString& key, const api::GroupContactLeaderRequest& request) {
        return directoryApi->contactGroupLeader(groupId, key, request);
      },
      failures(), u"contactGroupLeader"_s);
}

QCoro::Task<GroupsDirectoryPage> GroupsDirectoryRepository::fetchShowcasePage(
    QString slug, GroupsDirectoryPageRequest request) const {
  auto publicGroups = publicGroups_;
  PublicGroupsPageRequest pageRequest{.cursor = std::move(request.cursor),
                                      .districtId = request.districtId,
                                      .latitude = request.latitude,
                                      .longitude = request.longitude,
                                      .metroStationId = request.metroStationId,
                                      .radiusKm = request.radiusKm};
  std::optional<GuestGroupsPage> read;
  try {
    read = co_await publicGroups->fetchPage(std::move(slug), std::move(pageRequest));
  } catch (const GuestGroupsException& e) {
    throw showcaseFailureOf(e);
  }
  GroupsDirectoryPage page;
  page.items = std::move(read->items);
  page.nextCursor = std::move(read->nextCursor);
  page.hasMore = read->hasMore;
  co_return page;
}

const foundation::Provider<std::shared_ptr<GroupsDirectoryRepository>> groupsDirectoryRepositoryProvider =
    foundation::Provider<std::shared_ptr<GroupsDirectoryRepository>>::keepAlive(
        u"groupsDirectoryRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<GroupsDirectoryRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren

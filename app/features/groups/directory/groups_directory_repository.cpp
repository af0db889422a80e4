#include "app/features/groups/directory/groups_directory_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/interceptor_failure.h"
#include "foundation/http/http_exception.h"

#include "halvoren_api/api/group_directory_api.h"
#include "halvoren_api/api/group_public_api.h"

#include <QtCore/QStringList>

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
GroupsDirectoryException mapShowcaseHttpException(const foundation::HttpException& failure) {
  const InterceptorFailure unwrapped =
      unwrapInterceptorFailure(failure, {.rateLimit = true, .permissionDenied = true});
  const foundation::HttpException& mapped = unwrapped.failure;
  auto cause = std::make_exception_ptr(mapped);
  const std::optional<foundation::HttpResponse>& reply = mapped.response();
  if (!reply) {
    std::optional<QString> message = unwrapped.wrapperMessage;
    if (!message && !mapped.Error::message().isEmpty()) message = mapped.Error::message();
    return GroupsDirectoryException(GroupsDirectoryErrorReason::unknown, std::move(message), cause);
  }
  std::optional<QString> message = extractErrorMessage(*reply);
  if (!message) message = unwrapped.wrapperMessage;
  const std::optional<QString> code = extractErrorCode(*reply);
  const int status = reply->statusCode.value_or(0);
  bool notPublic = false;
  if (status != 401 && status != 429 && code != u"GROUP_JOIN_REQUEST.RATE_LIMIT"_s) {
    static const QStringList otherRefusals = {u"GROUP.NOT_FOUND"_s, u"GROUP.NO_LEADER"_s,
                                              u"GROUP.SELF_LEADER"_s, u"CONSENT.STALE_VERSION"_s,
                                              u"CONSENT.SET_INCOMPLETE"_s};
    if (code == u"WORKSPACE.NOT_PUBLIC"_s || code == u"WORKSPACE.NOT_FOUND"_s)
      notPublic = true;
    else if (status == 404)
      notPublic = !(code && otherRefusals.contains(*code));
  }
  return GroupsDirectoryException(
      notPublic ? GroupsDirectoryErrorReason::showcaseUnavailable : GroupsDirectoryErrorReason::unknown,
      std::move(message), cause);
}

}  // namespace

GroupsDirectoryRepository::GroupsDirectoryRepository(std::shared_ptr<foundation::HttpClient> client)
    : directoryApi_(std::make_shared<api::GroupDirectoryApi>(client)),
      publicApi_(std::make_shared<api::GroupPublicApi>(std::move(client))) {}

QCoro::Task<GroupsDirectoryPage> GroupsDirectoryRepository::fetchPage(
    GroupsDirectoryPageRequest request) const {
  auto directoryApi = directoryApi_;
  std::optional<api::ApiReply<api::ListGroupsDirectoryApiResponse>> reply;
  try {
    reply = co_await directoryApi->listGroupsDirectory(request.latitude, request.longitude, request.radiusKm,
                                                       request.districtId, request.metroStationId,
                                                       request.cursor);
  } catch (const foundation::HttpException& e) {
    throw mapGroupsDirectoryHttpException(e);
  }
  co_return pageOf(*reply);
}

QCoro::Task<api::GroupPublicCard> GroupsDirectoryRepository::fetchCard(
    qint64 groupId, std::optional<double> latitude, std::optional<double> longitude) const {
  auto directoryApi = directoryApi_;
  std::optional<api::ApiReply<api::GetGroupDirectoryCardApiResponse>> reply;
  try {
    reply = co_await directoryApi->getGroupDirectoryCard(groupId, latitude, longitude);
  } catch (const foundation::HttpException& e) {
    throw mapGroupsDirectoryHttpException(e);
  }
  if (!reply->data) {
    throw GroupsDirectoryException(GroupsDirectoryErrorReason::unknown,
                                   u"Empty response from getGroupDirectoryCard"_s);
  }
  co_return reply->data->data;
}

QCoro::Task<api::GroupContactLeaderResponse> GroupsDirectoryRepository::contactLeader(qint64 groupId,
                                                                                      QString message) const {
  auto directoryApi = directoryApi_;
  api::GroupContactLeaderRequest request;
  request.message = std::move(message);
  std::optional<api::ApiReply<api::GroupContactLeaderApiResponse>> reply;
  try {
    reply = co_await directoryApi->contactGroupLeader(groupId, std::move(request));
  } catch (const foundation::HttpException& e) {
    throw mapGroupsDirectoryHttpException(e);
  }
  if (!reply->data) {
    throw GroupsDirectoryException(GroupsDirectoryErrorReason::unknown,
                                   u"Empty response from contactGroupLeader"_s);
  }
  co_return reply->data->data;
}

QCoro::Task<GroupsDirectoryPage> GroupsDirectoryRepository::fetchShowcasePage(
    QString slug, GroupsDirectoryPageRequest request) const {
  auto publicApi = publicApi_;
  std::optional<api::ApiReply<api::ListPublicGroupsApiResponse>> reply;
  try {
    reply = co_await publicApi->listPublicGroups(std::move(slug), request.latitude, request.longitude,
                                                 request.radiusKm, request.districtId, request.metroStationId,
                                                 request.cursor);
  } catch (const foundation::HttpException& e) {
    throw mapShowcaseHttpException(e);
  }
  co_return pageOf(*reply);
}

const foundation::Provider<std::shared_ptr<GroupsDirectoryRepository>> groupsDirectoryRepositoryProvider =
    foundation::Provider<std::shared_ptr<GroupsDirectoryRepository>>::keepAlive(
        u"groupsDirectoryRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<GroupsDirectoryRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren

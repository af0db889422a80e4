#include "app/features/groups/data/public_groups_repository.h"

#include "app/core/api/api_providers.h"
#include "foundation/http/http_exception.h"

#include "halvoren_api/api/group_public_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

PublicGroupsRepository::PublicGroupsRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::GroupPublicApi>(std::move(client))) {}

QCoro::Task<GuestGroupsPage> PublicGroupsRepository::fetchPage(QString slug,
                                                               PublicGroupsPageRequest request) const {
  auto publicApi = api_;
  std::optional<api::ApiReply<api::ListPublicGroupsApiResponse>> reply;
  try {
    reply = co_await publicApi->listPublicGroups(std::move(slug), request.latitude, request.longitude,
                                                 request.radiusKm, request.districtId, request.metroStationId,
                                                 request.cursor);
  } catch (const foundation::HttpException& e) {
    throw mapGuestGroupsHttpException(e);
  }
  GuestGroupsPage page;
  if (!reply->data) co_return page;
  page.items = reply->data->data;
  page.nextCursor = reply->data->pagination.cursor;
  page.hasMore = reply->data->pagination.hasMore;
  co_return page;
}

QCoro::Task<api::GroupJoinRequestResponse> PublicGroupsRepository::requestJoin(QList<ConsentChoice> consents,
                                                                               qint64 groupId,
                                                                               QString message,
                                                                               QString slug) const {
  auto publicApi = api_;
  api::GroupJoinRequest request;
  request.message = std::move(message);
  request.consents = consentItemsOf(consents);
  std::optional<api::ApiReply<api::GroupJoinRequestApiResponse>> reply;
  const foundation::Json content = request.toJson();
  const QString target = u"group-join:"_s + slug + u':' + QString::number(groupId);
  try {
    auto call = sendOnce(attempts_, target, content,
                         [publicApi, slug, groupId, request = std::move(request)](const QString& key) {
                           return publicApi->requestGroupJoin(slug, groupId, key, request);
                         });
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    throw mapGuestGroupsHttpException(e);
  }
  if (!reply->data)
    throw GuestGroupsException(GuestGroupsErrorReason::unknown, u"Empty response from requestGroupJoin"_s);
  co_return reply->data->data;
}

const foundation::Provider<std::shared_ptr<PublicGroupsRepository>> publicGroupsRepositoryProvider =
    foundation::Provider<std::shared_ptr<PublicGroupsRepository>>::keepAlive(
        u"publicGroupsRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<PublicGroupsRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren

#include "app/features/ministries/data/ministries_directory_repository.h"

#include "app/core/api/api_providers.h"
#include "foundation/http/http_exception.h"

#include "halvoren_api/api/ministry_directory_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

MinistriesDirectoryRepository::MinistriesDirectoryRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::MinistryDirectoryApi>(std::move(client))) {}

QCoro::Task<MinistriesDirectoryPage> MinistriesDirectoryRepository::fetchPage(
    std::optional<QString> cursor) const {
  auto directoryApi = api_;
  std::optional<api::ApiReply<api::ListMinistriesDirectoryApiResponse>> reply;
  try {
    reply = co_await directoryApi->listMinistriesDirectory(std::move(cursor));
  } catch (const foundation::HttpException& e) {
    throw mapMinistriesDirectoryHttpException(e);
  }
  MinistriesDirectoryPage page;
  if (reply->data) {
    page.cards = reply->data->data;
    page.nextCursor = reply->data->pagination.cursor;
    page.hasMore = reply->data->pagination.hasMore;
  }
  co_return page;
}

QCoro::Task<api::MinistryDirectoryCard> MinistriesDirectoryRepository::fetchCard(qint64 ministryId) const {
  auto directoryApi = api_;
  std::optional<api::ApiReply<api::GetMinistryDirectoryCardApiResponse>> reply;
  try {
    reply = co_await directoryApi->getMinistryDirectoryCard(ministryId);
  } catch (const foundation::HttpException& e) {
    throw mapMinistriesDirectoryHttpException(e);
  }
  if (!reply->data) {
    throw MinistriesDirectoryException(MinistriesDirectoryErrorReason::unknown,
                                       u"Empty response from getMinistryDirectoryCard"_s);
  }
  co_return reply->data->data;
}

QCoro::Task<api::MinistryContactLeaderResponse> MinistriesDirectoryRepository::contactLeader(
    QString message, qint64 ministryId) const {
  auto directoryApi = api_;
  api::MinistryContactLeaderRequest request;
  request.message = std::move(message);
  std::optional<api::ApiReply<api::MinistryContactLeaderApiResponse>> reply;
  const foundation::Json content = request.toJson();
  try {
    auto call = sendOnce(attempts_, u"ministry-contact:"_s + QString::number(ministryId), content,
                         [directoryApi, ministryId, request = std::move(request)](const QString& key) {
                           return directoryApi->contactMinistryLeader(ministryId, key, request);
                         });
    reply = co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    throw mapMinistriesDirectoryHttpException(e);
  }
  if (!reply->data) {
    throw MinistriesDirectoryException(MinistriesDirectoryErrorReason::unknown,
                                       u"Empty response from contactMinistryLeader"_s);
  }
  co_return reply->data->data;
}

const foundation::Provider<std::shared_ptr<MinistriesDirectoryRepository>>
    ministriesDirectoryRepositoryProvider =
        foundation::Provider<std::shared_ptr<MinistriesDirectoryRepository>>::keepAlive(
            u"ministriesDirectoryRepositoryProvider"_s, [](foundation::Ref& ref) {
              return std::make_shared<MinistriesDirectoryRepository>(ref.watch(apiClientProvider));
            });

}  // namespace halvoren

#include "app/features/chat/data/channel_catalog_repository.h"

#include "app/features/chat/data/chat_exception.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/api/channel_audience_api.h"

namespace halvoren {

namespace {

ChatException catalogueFailure(const foundation::HttpException& failure, std::exception_ptr cause) {
  const auto& response = failure.response();
  const bool refused = response && response->statusCode == 403;
  return ChatException(refused ? ChatErrorReason::notAllowed : ChatErrorReason::unknown, std::nullopt,
                       std::move(cause));
}

}  // namespace

ChannelCatalogRepository::ChannelCatalogRepository(std::shared_ptr<api::ChannelAudienceApi> api)
    : api_(std::move(api)) {}

QCoro::Task<QList<AvailableChannel>> ChannelCatalogRepository::listAvailable(qint64 workspaceId) {
  auto api = api_;
  api::ApiReply<api::ListAvailableChannelsApiResponse> reply;
  try {
    reply = co_await api->listAvailableChannels(workspaceId);
  } catch (const foundation::HttpException& failure) {
    throw catalogueFailure(failure, std::current_exception());
  }
  QList<AvailableChannel> channels;
  if (!reply.data) co_return channels;
  for (const auto& item : reply.data->data.channels) channels.append(AvailableChannel::fromItem(item));
  co_return channels;
}

}  // namespace halvoren

#include "app/features/chat/data/chat_content_repository.h"

#include "app/core/errors/envelope_readers.h"
#include "app/features/chat/data/chat_exception.h"
#include "foundation/async/spawn.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/api/chat_content_api.h"

namespace halvoren {

namespace {

ChatException contentFailure(const foundation::HttpException& failure, std::exception_ptr cause) {
  const auto& response = failure.response();
  if (!response) return ChatException(ChatErrorReason::unknown, failure.message(), std::move(cause));
  ChatErrorReason reason = ChatErrorReason::unknown;
  switch (response->statusCode.value_or(0)) {
    case 401:
      reason = ChatErrorReason::unauthorized;
      break;
    case 404:
      reason = ChatErrorReason::chatNotFound;
      break;
    case 429:
      reason = ChatErrorReason::rateLimited;
      break;
    default:
      break;
  }
  return ChatException(reason, extractErrorMessage(*response), std::move(cause));
}

}  // namespace

ChatContentRepository::ChatContentRepository(std::shared_ptr<api::ChatContentApi> api,
                                             std::shared_ptr<ChatContentCache> cache)
    : api_(std::move(api)), cache_(std::move(cache)) {}

QCoro::Task<ChatMediaPage> ChatContentRepository::listMedia(qint64 chatId, ChatMediaScope scope,
                                                            std::optional<QString> cursor) {
  auto api = api_;
  auto cache = cache_;
  const WriteTicket ticket = cache->ticket();
  api::ApiReply<api::ListChatMediaApiResponse> reply;
  try {
    reply = co_await api->listChatMedia(chatId, chatMediaScopeTypes(scope), std::move(cursor));
  } catch (const foundation::HttpException& failure) {
    throw contentFailure(failure, std::current_exception());
  }
  ChatMediaPage page;
  if (!reply.data) co_return page;
  for (const auto& wire : reply.data->data) page.items.append(ChatMediaItem::fromResponse(wire));
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  foundation::spawn(cache->cacheMediaPage(chatId, scope, page.items, ticket),
                    QStringLiteral("[ChatContent]"));
  co_return page;
}

QCoro::Task<ChatLinkPage> ChatContentRepository::listLinks(qint64 chatId, std::optional<QString> cursor) {
  auto api = api_;
  auto cache = cache_;
  const WriteTicket ticket = cache->ticket();
  api::ApiReply<api::ListChatLinksApiResponse> reply;
  try {
    reply = co_await api->listChatLinks(chatId, std::move(cursor));
  } catch (const foundation::HttpException& failure) {
    throw contentFailure(failure, std::current_exception());
  }
  ChatLinkPage page;
  if (!reply.data) co_return page;
  for (const auto& wire : reply.data->data) page.items.append(ChatLinkItem::fromResponse(wire));
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  foundation::spawn(cache->cacheLinkPage(chatId, page.items, ticket), QStringLiteral("[ChatContent]"));
  co_return page;
}

QCoro::Task<QList<ChatMediaItem>> ChatContentRepository::getCachedMedia(qint64 chatId, ChatMediaScope scope) {
  auto cache = cache_;
  co_return co_await cache->cachedMedia(chatId, scope);
}

QCoro::Task<QList<ChatLinkItem>> ChatContentRepository::getCachedLinks(qint64 chatId) {
  auto cache = cache_;
  co_return co_await cache->cachedLinks(chatId);
}

QCoro::Task<> ChatContentRepository::prependMediaItem(qint64 chatId, ChatMediaItem item,
                                                      ChatMediaScope scope) {
  auto cache = cache_;
  co_await cache->prependMediaItem(chatId, std::move(item), scope, cache->ticket());
}

QCoro::Task<> ChatContentRepository::prependLinkItem(qint64 chatId, ChatLinkItem item) {
  auto cache = cache_;
  co_await cache->prependLinkItem(chatId, std::move(item), cache->ticket());
}

}  // namespace halvoren

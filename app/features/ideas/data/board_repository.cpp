#include "app/features/ideas/data/board_repository.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_reply_payload.h"
#include "app/features/ideas/data/idea_http_failure.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "halvoren_api/api/idea_board_api.h"
#include "halvoren_api/model/idea_board_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename Reply>
QCoro::Task<Reply> mapped(QCoro::Task<Reply> call) {
  return foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return mapBoardHttpFailure(e); });
}

QCoro::Task<BoardPage> pageOf(QCoro::Task<api::ApiReply<api::ListBoardItemsApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  BoardPage page;
  if (!reply.data) co_return page;
  page.items.reserve(reply.data->data.size());
  for (const api::BoardItemResponse& item : reply.data->data)
    page.items.append(BoardItem::fromResponse(item));
  page.nextCursor = reply.data->pagination.cursor;
  page.hasMore = reply.data->pagination.hasMore;
  co_return page;
}

QCoro::Task<BoardItem> itemOf(QCoro::Task<api::ApiReply<api::GetBoardItemApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return BoardItem::fromResponse(payloadOf(reply, u"getBoardItem").data);
}

QCoro::Task<BoardCounts> countsOf(QCoro::Task<api::ApiReply<api::GetBoardCountsApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  co_return BoardCounts::fromResponse(payloadOf(reply, u"getBoardCounts").data);
}

QCoro::Task<BoardVoteResult> votesOf(QCoro::Task<api::ApiReply<api::VoteBoardItemApiResponse>> call,
                                     const char16_t* operation) {
  const auto reply = co_await mapped(std::move(call));
  co_return BoardVoteResult::fromResponse(payloadOf(reply, operation).data);
}

QCoro::Task<QList<BoardItem>> similarOf(
    QCoro::Task<api::ApiReply<api::ListSimilarBoardItemsApiResponse>> call) {
  const auto reply = co_await mapped(std::move(call));
  QList<BoardItem> out;
  if (!reply.data) co_return out;
  out.reserve(reply.data->data.size());
  for (const api::BoardItemResponse& item : reply.data->data) out.append(BoardItem::fromResponse(item));
  co_return out;
}

}  // namespace

BoardRepository::BoardRepository(std::shared_ptr<api::IdeaBoardApi> api) : api_(std::move(api)) {}

QCoro::Task<BoardPage> BoardRepository::listBoard(BoardFolder folder, BoardScope scope, BoardSort sort,
                                                  std::optional<QString> cursor) {
  return pageOf(api_->listBoardItems(toWire(scope), toWire(sort), toWire(folder), std::move(cursor)));
}

QCoro::Task<BoardItem> BoardRepository::getItem(qint64 itemId) { return itemOf(api_->getBoardItem(itemId)); }

QCoro::Task<BoardCounts> BoardRepository::counts() { return countsOf(api_->getBoardCounts()); }

QCoro::Task<BoardVoteResult> BoardRepository::vote(qint64 itemId) {
  return votesOf(api_->voteBoardItem(itemId), u"voteBoardItem");
}

QCoro::Task<BoardVoteResult> BoardRepository::unvote(qint64 itemId) {
  return votesOf(api_->unvoteBoardItem(itemId), u"unvoteBoardItem");
}

QCoro::Task<QList<BoardItem>> BoardRepository::similar(QString query) {
  return similarOf(api_->listSimilarBoardItems(std::move(query)));
}

const foundation::Provider<std::shared_ptr<BoardRepository>> boardRepositoryProvider =
    foundation::Provider<std::shared_ptr<BoardRepository>>::autoDispose(
        u"boardRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<BoardRepository>(
              std::make_shared<api::IdeaBoardApi>(ref.watch(apiClientProvider)));
        });

}  // namespace halvoren

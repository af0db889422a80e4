#include "app/features/chat/application/search_sources/chats_search_source.h"

#include "app/features/chat/application/search_sources/chat_search_hits.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/data/chat_list_page.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/data/chat_repository_types.h"
#include "app/features/chat/domain/chat_list_search.h"

namespace halvoren {

QCoro::Task<QList<SearchHit>> ChatsSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  auto repo = repo_;
  const ChatSearchTitles titles = titles_;
  const AppLocalizations* texts = texts_;
  const QList<ChatListItem> cached = co_await repo->readCachedChats(userId_);
  const ChatRows ranked =
      rankChatSearchResults(filterChats(cached, query, titles.savedMessages, titles.serviceChat), query,
                            titles.savedMessages, titles.serviceChat);
  QList<SearchHit> hits;
  for (qsizetype i = 0; i < std::min<qsizetype>(ranked.size(), kChatSearchSourceLimit); ++i) {
    hits.append(chatSearchHit(ranked[i], *texts, titles));
  }
  co_return hits;
}

QCoro::Task<QList<SearchHit>> ChatsGlobalSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  auto repo = repo_;
  const ChatSearchTitles titles = titles_;
  const AppLocalizations* texts = texts_;
  ChatListRequest request;
  request.scope = listScope_;
  request.query = query;
  request.size = kChatSearchSourceLimit;
  QList<ChatListItem> rows;
  try {
    rows = (co_await repo->listChats(userId_, request)).items;
  } catch (const ChatException&) {
    co_return QList<SearchHit>();
  }
  QList<SearchHit> hits;
  for (const ChatListItem& row :
       rankChatSearchResults(rows, query, titles.savedMessages, titles.serviceChat)) {
    hits.append(chatSearchHit(row, *texts, titles));
  }
  co_return hits;
}

}  // namespace halvoren

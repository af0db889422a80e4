#include "app/features/chat/application/search_sources/messages_search_source.h"

#include "app/core/storage/db/tables/app_chat_messages.h"
#include "app/features/chat/application/search_sources/chat_search_hits.h"
#include "app/features/chat/data/chat_repository.h"
#include "app/features/chat/domain/chat_search_results.h"
#include "foundation/json/json.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString cachedMessageSearchText(const std::optional<QString>& searchText, const QString& payload) {
  if (searchText) return *searchText;
  try {
    const foundation::Json message = foundation::parseJson(payload.toUtf8());
    if (message.is_object() && message.contains("content") && message.at("content").is_string()) {
      return foundation::jsonString(message.at("content"));
    }
  } catch (...) {
    // An unreadable payload only loses its text.
  }
  return QString();
}

bool isServiceEventKey(const QString& text) { return text.startsWith(u"system."_s) && !text.contains(u' '); }

QCoro::Task<QList<SearchHit>> MessagesSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  auto repo = repo_;
  auto titles = titles_;
  const QList<ChatMessageEntity> rows = co_await repo->searchCachedMessages(query);
  if (rows.isEmpty()) co_return QList<SearchHit>();
  const ChatRowTitleIndex index = co_await titles->load();
  QList<SearchHit> hits;
  for (const ChatMessageEntity& row : rows) {
    QString text = cachedMessageSearchText(row.searchText, row.payload);
    if (isServiceEventKey(text)) continue;
    hits.append(messageSearchHit(row.chatId, row.messageId,
                                 foundation::DateTime::fromMillisecondsSinceEpoch(row.sentAtMs),
                                 std::move(text), index));
  }
  co_return hits;
}

std::shared_ptr<MessagesGlobalSearchSource> MessagesGlobalSearchSource::files(
    std::shared_ptr<ChatRepository> repo, std::shared_ptr<ChatRowTitles> titles, ListScope listScope) {
  return std::make_shared<MessagesGlobalSearchSource>(std::move(repo), std::move(titles), listScope,
                                                      SearchScope::files, QStringList{u"FILE"_s});
}

std::shared_ptr<MessagesGlobalSearchSource> MessagesGlobalSearchSource::links(
    std::shared_ptr<ChatRepository> repo, std::shared_ptr<ChatRowTitles> titles, ListScope listScope) {
  return std::make_shared<MessagesGlobalSearchSource>(std::move(repo), std::move(titles), listScope,
                                                      SearchScope::links, QStringList{u"LINK"_s});
}

QCoro::Task<QList<SearchHit>> MessagesGlobalSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  auto repo = repo_;
  auto titles = titles_;
  const SearchScope scope = scope_;
  std::optional<QList<QString>> types;
  if (types_) types = QList<QString>(*types_);
  const std::optional<QString> listScope = toWire(listScope_);
  // The repository answers a failed search with an empty page.
  const MessageSearchPage page = co_await repo->searchAllMessages(query, listScope, types);
  if (page.matches.isEmpty()) co_return QList<SearchHit>();
  const ChatRowTitleIndex index = co_await titles->load();
  QList<SearchHit> hits;
  for (const MessageMatch& match : page.matches) {
    hits.append(messageSearchHit(match.chatId, match.messageId, match.sentAt, match.plainText(), index, scope,
                                 match.chatName, match.chatAvatarUrl));
  }
  co_return hits;
}

}  // namespace halvoren

// The chat sources of global search:
// - ChatsSearchSource (local): the user's cached chat rows that hold the query, best first, at most 20;
// - ChatsGlobalSearchSource (remote): the server's chat list for the query in the effective chat scope, one
//   page of 20, ranked; a refusal (ChatException) finds nothing.
//
//   auto local = std::make_shared<ChatsSearchSource>(repo, userId, texts, titles);
//
// UI thread only; each keeps the repository alive and holds no state between searches.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/search/model/search_source.h"
#include "app/features/chat/application/search_sources/chat_row_titles.h"

#include <memory>
#include <optional>

namespace halvoren {

class AppLocalizations;
class ChatRepository;

inline constexpr int kChatSearchSourceLimit = 20;

class ChatsSearchSource final : public SearchSource {
 public:
  ChatsSearchSource(std::shared_ptr<ChatRepository> repo, std::optional<qint64> userId,
                    const AppLocalizations* texts, ChatSearchTitles titles)
      : repo_(std::move(repo)), userId_(userId), texts_(texts), titles_(std::move(titles)) {}

  SearchScope scope() const override { return SearchScope::chats; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<ChatRepository> repo_;
  std::optional<qint64> userId_;
  const AppLocalizations* texts_;
  ChatSearchTitles titles_;
};

class ChatsGlobalSearchSource final : public SearchSource {
 public:
  ChatsGlobalSearchSource(std::shared_ptr<ChatRepository> repo, std::optional<qint64> userId,
                          const AppLocalizations* texts, ChatSearchTitles titles, ListScope listScope)
      : repo_(std::move(repo)),
        userId_(userId),
        texts_(texts),
        titles_(std::move(titles)),
        listScope_(listScope) {}

  SearchScope scope() const override { return SearchScope::chats; }
  bool isLocal() const override { return false; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<ChatRepository> repo_;
  std::optional<qint64> userId_;
  const AppLocalizations* texts_;
  ChatSearchTitles titles_;
  ListScope listScope_;
};

}  // namespace halvoren

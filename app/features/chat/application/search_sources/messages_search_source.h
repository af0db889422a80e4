// The message sources of global search:
// - MessagesSearchSource (local): the cached messages whose search text holds the query, newest first; the
//   keys of service events ("system.chat_created") are not messages and are skipped;
// - MessagesGlobalSearchSource (remote): the server's message search in the effective chat scope — all
//   messages, or only files or links (filesSearch / linksSearch) — with the highlight markers removed.
// Chat titles are read only when something was found. Every hit opens its chat at the message.
//
//   auto files = MessagesGlobalSearchSource::files(repo, titles, ListScope::all);
//
// UI thread only; each keeps what it reads alive and holds no state between searches.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/search/model/search_source.h"
#include "app/features/chat/application/search_sources/chat_row_titles.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren {

class ChatRepository;

class MessagesSearchSource final : public SearchSource {
 public:
  MessagesSearchSource(std::shared_ptr<ChatRepository> repo, std::shared_ptr<ChatRowTitles> titles)
      : repo_(std::move(repo)), titles_(std::move(titles)) {}

  SearchScope scope() const override { return SearchScope::messages; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<ChatRowTitles> titles_;
};

class MessagesGlobalSearchSource final : public SearchSource {
 public:
  MessagesGlobalSearchSource(std::shared_ptr<ChatRepository> repo, std::shared_ptr<ChatRowTitles> titles,
                             ListScope listScope, SearchScope scope = SearchScope::messages,
                             std::optional<QStringList> types = std::nullopt)
      : repo_(std::move(repo)),
        titles_(std::move(titles)),
        listScope_(listScope),
        scope_(scope),
        types_(std::move(types)) {}

  static std::shared_ptr<MessagesGlobalSearchSource> files(std::shared_ptr<ChatRepository> repo,
                                                           std::shared_ptr<ChatRowTitles> titles,
                                                           ListScope listScope);
  static std::shared_ptr<MessagesGlobalSearchSource> links(std::shared_ptr<ChatRepository> repo,
                                                           std::shared_ptr<ChatRowTitles> titles,
                                                           ListScope listScope);

  SearchScope scope() const override { return scope_; }
  bool isLocal() const override { return false; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<ChatRepository> repo_;
  std::shared_ptr<ChatRowTitles> titles_;
  ListScope listScope_;
  SearchScope scope_;
  std::optional<QStringList> types_;
};

// The text a cached message row is found by: its search text, else the content of its payload, else empty.
QString cachedMessageSearchText(const std::optional<QString>& searchText, const QString& payload);
// "system." followed by no space: the key of a service event rather than a message someone wrote.
bool isServiceEventKey(const QString& text);

}  // namespace halvoren

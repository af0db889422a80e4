// ChatRowTitles: names the chat of a message hit from the user's cached chat rows. load() reads the rows
// once per search; the index answers per hit.
//
//   ChatRowTitleIndex index = co_await titles.load();
//   QString title = index.titleFor(chatId, match.chatName);   // the name that came with the hit wins
//
// The three titles are in the catalogue's language: the saved-messages chat, the service chat, and the
// fallback for a chat without a usable name. UI thread only; the index is a plain value.
#pragma once

#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class ChatRepository;

struct ChatSearchTitles {
  QString savedMessages;
  QString serviceChat;
  QString fallback;
};

// The title a chat row is shown under: the saved-messages or service title for those chats, else its own.
QString chatRowDisplayTitle(const ChatListItem& row, const ChatSearchTitles& titles);

struct ChatRowTitleIndex {
  QHash<qint64, ChatListItem> rows;
  ChatSearchTitles titles;

  // The trimmed name that came with the hit when not empty; else the cached row's display title when not
  // empty; else the fallback.
  QString titleFor(qint64 chatId, const std::optional<QString>& wireName) const;
  // The avatar that came with the hit; else the cached row's.
  std::optional<QString> avatarFor(qint64 chatId, const std::optional<QString>& wireAvatarUrl) const;
};

class ChatRowTitles {
 public:
  ChatRowTitles(std::shared_ptr<ChatRepository> repo, std::optional<qint64> userId, ChatSearchTitles titles)
      : repo_(std::move(repo)), userId_(userId), titles_(std::move(titles)) {}

  QCoro::Task<ChatRowTitleIndex> load() const;

 private:
  std::shared_ptr<ChatRepository> repo_;
  std::optional<qint64> userId_;
  ChatSearchTitles titles_;
};

}  // namespace halvoren

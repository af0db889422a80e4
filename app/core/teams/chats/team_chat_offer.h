// TeamChatOffer: a chat of the user's chat list as a team's link screen offers it (its id, title, picture and
// colour seed), and the rules that choose and shape the offers from the chat feature's rows. The rules are
// templates over the chat list's row type (any row with `id`, `title()`, `avatarUrl()` and `avatarSeed()`)
// and a team's links (any record with `chatId`), so that each team feature keeps its own types.
//
//   QList<ChatListItem> eligible = bindableTeamChats(rows, links, [](const ChatListItem& c) { return …; });
//   QList<TeamChatOffer> offers = teamChatOffersOf(eligible);
//
// Values and pure rules; any thread.
#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct TeamChatOffer {
  qint64 id = 0;
  QString title;
  qint64 avatarSeed = 0;
  std::optional<QString> avatarUrl;

  bool operator==(const TeamChatOffer&) const = default;
};

// The chats that may be linked to the team, in the chat list's order: never a personal chat nor one linked to
// the team already (an archived link's chat included).
template <typename Chat, typename Link, typename IsPersonal>
QList<Chat> bindableTeamChats(const QList<Chat>& chats, const QList<Link>& links, IsPersonal isPersonal) {
  QSet<qint64> linked;
  for (const Link& link : links) {
    if (link.chatId) linked.insert(*link.chatId);
  }
  QList<Chat> eligible;
  for (const Chat& chat : chats) {
    if (!isPersonal(chat) && !linked.contains(chat.id)) eligible.append(chat);
  }
  return eligible;
}

template <typename Chat>
QList<TeamChatOffer> teamChatOffersOf(const QList<Chat>& chats) {
  QList<TeamChatOffer> offers;
  offers.reserve(chats.size());
  for (const Chat& chat : chats) offers.append({chat.id, chat.title(), chat.avatarSeed(), chat.avatarUrl()});
  return offers;
}

}  // namespace halvoren

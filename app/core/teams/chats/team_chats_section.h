// TeamChatsSection: the "Chats" block of a team's page (a group's, a ministry's): the team's live chats with
// their last message and unread count, each opening in the chat screen (the port then refreshes what a visit
// to the chat may change), and, for a viewer who may edit the team, "Create chat" (a new chat for the team or
// an existing one linked to it) and, on a long press of a row, the chat's actions: make it the main chat,
// unlink it, delete it for everyone. Each team feature makes its own section class over this one and fills
// the port from its providers, actions, texts and routes.
//
//   class GroupChatsSection : public TeamChatsSection {
//    public:
//     GroupChatsSection(foundation::ProviderContainer& c, SmallGroupPtr g, QWidget* p = nullptr)
//         : TeamChatsSection(c, groupChatsPort(std::move(g)), p) {}
//   };
//
// Takes no space while the team's chats have not loaded (or failed to). Keys, with the port's prefix <p>:
// "<p>-chats-section", "<p>-chats-header", "<p>-chats-card", "<p>-create-chat", the rows
// "<p>-chat-row-<link id>", the sheets' "<p>-chat-menu-new" / "-bind" and "<p>-chat-action-set-default" /
// "-unbind" / "-delete", with keyed confirmations "<p>-chat-unbind-confirm" / "<p>-chat-delete-confirm". UI
// thread only; its subscriptions end with it, and a result that arrives after it has gone is dropped.
#pragma once

#include "app/core/teams/chats/team_chat_entry.h"
#include "app/core/teams/chats/team_chat_opener.h"
#include "app/core/teams/chats/team_chat_row.h"
#include "app/core/ui/common/kit_label.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

enum class TeamChatAction { setDefault, unbind, remove };

struct TeamChatsSectionTexts {
  QString title;
  QString createButton;
  QString menuNew;
  QString menuBind;
  QString actionSetDefault;
  QString actionUnbind;
  QString actionDelete;
  QString setDefaultDone;
  QString unbindTitle;
  QString unbindText;
  QString deleteTitle;
  QString deleteText;
  QString cancel;
  QString mainChip;
};

struct TeamChatsSectionPort {
  QString keyPrefix;
  // Names the section's background work in the log.
  QString area;
  bool canEdit = false;
  // The rows' look; with `dividerAbove` each row but the first draws its divider, else the card does.
  TeamChatRowLook rowLook;
  // The confirmations' buttons carry the section's keys.
  bool keyedConfirmations = false;
  KitLabel::ColorOf destructiveInk;
  std::function<TeamChatsSectionTexts(const QWidget* section)> texts;
  // The team's section header with its count.
  std::function<QWidget*(QString title, std::optional<qint64> count, QWidget* parent)> makeHeader;
  // Subscribes `scope` to what the entries are made of; `changed` runs at once and on every change.
  std::function<void(foundation::ConsumerScope& scope, std::function<void()> changed)> watch;
  // The entries listed now; none while the team's chats have no value.
  std::function<std::optional<QList<TeamChatEntry>>(const QWidget* section)> entries;
  std::function<TeamChatOpener(foundation::ProviderContainer& container)> opener;
  // Back from one of the team's chats: participation and titles may have changed there.
  std::function<void(foundation::ProviderContainer& container)> refreshAfterChat;
  // Runs a confirmed action on the link; completes with the text of a refusal, none on success. `section`
  // gives the texts' language and may be gone when it completes.
  std::function<QCoro::Task<std::optional<QString>>(
      foundation::ProviderContainer& container, const QWidget* section, TeamChatAction action, qint64 linkId)>
      act;
  // The create and link screens' locations, with the extra they take.
  QString createLocation;
  QString bindLocation;
  std::any screenExtra;
};

class TeamChatsSection : public QWidget {
  Q_OBJECT

 public:
  using ChatAction = TeamChatAction;

  TeamChatsSection(foundation::ProviderContainer& container, TeamChatsSectionPort port,
                   QWidget* parent = nullptr);
  ~TeamChatsSection() override;

  // The steps behind a row's tap, "Create chat" and a row's long press (tests run them directly).
  QCoro::Task<> openChat(TeamChatEntry entry);
  QCoro::Task<> showCreateMenu();
  QCoro::Task<> showChatActions(TeamChatEntry entry);
  QCoro::Task<> runChatAction(TeamChatEntry entry, ChatAction action);

 private:
  // Builds the section anew from the entries listed now; the parts below make its pieces in content_.
  void render();
  QWidget* padded(QWidget* inner, int top);
  QWidget* makeHeader(const QList<TeamChatEntry>& entries, const TeamChatsSectionTexts& s);
  QWidget* makeRow(const TeamChatEntry& entry, const TeamChatsSectionTexts& s, bool first);
  QWidget* makeCard(const QList<TeamChatEntry>& entries, const TeamChatsSectionTexts& s);
  QWidget* makeCreateButton(const TeamChatsSectionTexts& s);
  QString key(const QString& suffix) const { return port_.keyPrefix + suffix; }

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  TeamChatsSectionPort port_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren

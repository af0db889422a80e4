// What the contact detail shows of the chats with a person, built by the chat area for the contacts screens:
//
// ContactChatTabs: the segmented bar "Groups in common", "Media", "Files", "Links", "Voice" (pinned under the
// top bar of the screen that scrolls it, once scrolled past) over the groups
// the user shares with the person (each row opens its chat) and the personal chat's media, files, links and
// voice tabs (the chat information screen's tab views). A chat tab is built the first time it is chosen and
// kept while others are chosen; it asks for the personal chat then, and shows its empty text when there is
// none or the lookup failed.
//
// ContactMuteTile: the mute tile — "mute" or "unmute" by the personal chat's muted flag in the chats list; a
// tap creates the personal chat when it is missing, then sets the flag; a failure shows the error toast.
//
//   auto* tabs = new ContactChatTabs(container, contact, this);
//   auto* mute = new ContactMuteTile(container, contact, this);
//
// Keys: the segments "contact-tab-<groups|media|files|links|voice>", the groups in common
// "contact-common-groups" (the contact detail's entrance fades it in) and their rows "common-group-<chat id>",
// "contact-<media|files|links|voice>-<loading|empty>", the tile "contact-detail-mute". UI thread only; the
// container outlives the widgets.
#pragma once

#include "app/core/people/contact.h"
#include "app/core/ui/inputs/sliver_segmented_bar_delegate.h"
#include "app/features/chat/domain/chat_list_item.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <array>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class GlassActionTile;

class ContactChatTabs : public QWidget {
  Q_OBJECT

 public:
  enum Tab { groups = 0, media, files, links, voice };

  ContactChatTabs(foundation::ProviderContainer& container, Contact contact, QWidget* parent = nullptr);

  void select(int tab);
  int selected() const { return selected_; }
  bool visited(int tab) const { return visited_.contains(tab); }

 private:
  void showSelected();
  void ensureChatTab(int tab);
  void fillChatTab(int tab);
  void renderGroups(const QList<ChatListItem>& chats);

  foundation::ConsumerScope scope_;
  foundation::ConsumerScope chatScope_;
  Contact contact_;
  int selected_ = groups;
  QSet<int> visited_;
  // The personal chat once asked for: none while the answer is awaited; an empty id when there is none.
  std::optional<std::optional<qint64>> chatId_;
  bool chatAsked_ = false;
  SliverSegmentedBarHeader* header_ = nullptr;
  SliverSegmentedBarDelegate bar_;
  QWidget* groups_ = nullptr;
  QVBoxLayout* groupsLayout_ = nullptr;
  std::array<QWidget*, 4> chatTabs_{};
  std::array<bool, 4> filled_{};
};

class ContactMuteTile : public QWidget {
  Q_OBJECT

 public:
  ContactMuteTile(foundation::ProviderContainer& container, Contact contact, QWidget* parent = nullptr);

  bool muted() const { return muted_; }
  QCoro::Task<> toggle();

 private:
  void render();

  foundation::ConsumerScope scope_;
  Contact contact_;
  bool muted_ = false;
  bool busy_ = false;
  GlassActionTile* tile_ = nullptr;
};

}  // namespace halvoren

// GroupJoinRequestScreen: "/c/:slug/groups/:groupId/join", a guest's request to join one of a church's small
// groups: the group's card, a message to its leaders (10 to 2000 UTF-16 units once trimmed), the church's
// join documents to accept, and Send. The server opens a personal chat with the leaders; the form then gives
// way to a result view whose "Go to Chats" opens that chat (or home). A signed-out visitor is offered "Sign in
// and send": the group and the message wait in the join draft and come back after sign-in.
//
//   auto* screen = new GroupJoinRequestScreen(container, u"grace"_s, 12, card, this);   // card may be none
//
// Without a card (and no matching draft) the screen says the group is no longer available. Keys:
// "group-join-body", "-recipient-name", "-message-field", "-error-banner", "-sign-in", "-submit",
// "-consent-checkbox-<kind>", "-consent-load-error", "-consent-retry", "-result-title", "-result-to-chats",
// "-unavailable", "-unavailable-back". UI thread only; a reply that comes after the screen has gone changes
// nothing.
#pragma once

#include "halvoren_api/model/groups_models.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

struct GroupJoinRequestState;

class GroupJoinRequestScreen : public QWidget {
  Q_OBJECT

 public:
  GroupJoinRequestScreen(foundation::ProviderContainer& container, QString slug, qint64 groupId,
                         std::optional<api::GroupPublicCard> card, QWidget* parent = nullptr);
  ~GroupJoinRequestScreen() override;

  const QString& slug() const { return slug_; }
  qint64 groupId() const { return groupId_; }

 private:
  QString slug_;
  qint64 groupId_;
  std::unique_ptr<GroupJoinRequestState> state_;
};

}  // namespace halvoren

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

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/groups/presentation/join/group_join_failure.h"
#include "app/features/membership/domain/join_document.h"
#include "halvoren_api/model/groups_models.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/shared_future.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class HalvorenTextField;
class LeaderComposeScaffold;
class PrimaryButton;

class GroupJoinRequestScreen : public QWidget {
  Q_OBJECT

 public:
  GroupJoinRequestScreen(foundation::ProviderContainer& container, QString slug, qint64 groupId,
                         std::optional<api::GroupPublicCard> card, QWidget* parent = nullptr);
  ~GroupJoinRequestScreen() override;

  const QString& slug() const { return slug_; }
  qint64 groupId() const { return groupId_; }

  // The state the form is drawn from (tests read it).
  const std::optional<api::GroupPublicCard>& card() const { return card_; }
  const std::optional<QString>& errorText() const { return error_; }
  bool needsSignIn() const { return needsSignIn_; }
  std::optional<GroupJoinPanel> panel() const { return panel_; }
  bool canSubmit() const;

  QCoro::Task<> submit();
  QCoro::Task<> openChats();
  void signInToSend();

 private:
  using Documents = foundation::AsyncValue<QList<JoinDocument>>;

  bool signedOut() const;
  void watchDocuments();
  void invalidateDocuments();
  void toggle(const QString& kind, bool checked);
  void fail(const QString& text);
  void showPanel(GroupJoinPanel panel, std::optional<qint64> chatId);
  void openDocument(const QString& renderPath);

  void build();
  QWidget* buildForm();
  QWidget* buildUnavailable();
  QWidget* buildResult();
  void render();
  void renderDocuments();
  QWidget* buildDocumentRow(const JoinDocument& d);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  QString slug_;
  qint64 groupId_;
  std::optional<api::GroupPublicCard> card_;
  TextEditingController message_;
  QSet<QString> accepted_;
  std::optional<QString> error_;
  bool needsSignIn_ = false;
  std::optional<GroupJoinPanel> panel_;
  std::optional<qint64> chatId_;
  std::optional<foundation::SharedFuture<bool>> sessionReady_;
  bool sending_ = false;
  std::optional<bool> documentsForSignedOut_;
  Documents documents_ = Documents::loading();
  foundation::Subscription documentsWatch_;

  QVBoxLayout* root_ = nullptr;
  QWidget* page_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  QWidget* documentsBlock_ = nullptr;
  QWidget* documentsHost_ = nullptr;
  QWidget* errorBlock_ = nullptr;
  QWidget* signInBlock_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace halvoren

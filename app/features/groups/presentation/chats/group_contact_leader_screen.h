// GroupContactLeaderScreen: "/groups/directory/:groupId/contact", a first message to a group's leaders: the
// group's card when the route brought it, the message field (at most 2000 characters with a counter, "at
// least 10" under it) and Send, enabled as soon as the trimmed text reaches 10 characters. The message goes
// to the server; the chat it landed in then takes this screen's place. A refusal shows its reason's text
// under the field and as a toast, and the text stays for another try.
//
//   auto* screen = new GroupContactLeaderScreen(container, groupId, card, this);   // card may be null
//
// Keys: "groups-directory-contact-body", "-recipient-name", "-message", "-error", "-send". UI thread only;
// a reply that comes after the screen has gone opens nothing.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "halvoren_api/model/groups_models.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <exception>
#include <memory>
#include <optional>

namespace halvoren {

class GroupsChatsStrings;
class HalvorenTextField;
class LeaderComposeScaffold;
class PrimaryButton;

// The text of a failed send: the reason's own text for a directory refusal (unknown: the server's message,
// else the generic one), the generic "Couldn't send the message" for anything else.
QString groupContactLeaderErrorText(const GroupsChatsStrings& texts, const std::exception_ptr& failure);

class GroupContactLeaderScreen : public QWidget {
  Q_OBJECT

 public:
  GroupContactLeaderScreen(foundation::ProviderContainer& container, qint64 groupId,
                           std::shared_ptr<const api::GroupPublicCard> card, QWidget* parent = nullptr);
  ~GroupContactLeaderScreen() override;

  bool canSend() const;
  QCoro::Task<> submit();
  std::optional<QString> errorText() const { return error_; }

 private:
  void render();
  void showError(std::optional<QString> text);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  qint64 groupId_;
  std::shared_ptr<const api::GroupPublicCard> card_;
  TextEditingController message_;
  std::optional<QString> error_;
  bool loading_ = false;
  LeaderComposeScaffold* page_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  QWidget* errorLine_ = nullptr;
  PrimaryButton* send_ = nullptr;
};

}  // namespace halvoren

// TeamContactLeadersScreen: a first message to a directory team's leaders (a small group's, a ministry's):
// the team's card when the location brought it, the message field (at most 2000 characters with a counter,
// "at least 10" under it) and Send, enabled as soon as the trimmed text reaches 10 characters. The server
// answers with the chat the message landed in, which then takes this screen's place. A refusal shows its text
// under the field and as a toast, and the typed message stays for another try.
//
//   auto* screen = new TeamContactLeadersScreen(container, std::move(port));   // see TeamContactLeadersPort
//
// While a send runs the field is disabled and Send shows its progress. The features' screens are thin
// subclasses that fill the port. UI thread only; an answer that comes after the screen has gone opens
// nothing.
#pragma once

#include "app/core/teams/people/team_contact_leaders_port.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenTextField;
class LeaderComposeScaffold;
class PrimaryButton;

class TeamContactLeadersScreen : public QWidget {
  Q_OBJECT

 public:
  TeamContactLeadersScreen(foundation::ProviderContainer& container, TeamContactLeadersPort port,
                           QWidget* parent = nullptr);
  ~TeamContactLeadersScreen() override;

  bool canSend() const;
  QCoro::Task<> submit();
  std::optional<QString> errorText() const { return error_; }

 private:
  void render();
  void showError(std::optional<QString> text);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  TeamContactLeadersPort port_;
  TextEditingController message_;
  std::optional<QString> error_;
  bool loading_ = false;
  // Where the error line goes among the page's parts.
  int errorIndex_ = 1;
  LeaderComposeScaffold* page_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  QWidget* errorLine_ = nullptr;
  PrimaryButton* send_ = nullptr;
};

}  // namespace halvoren

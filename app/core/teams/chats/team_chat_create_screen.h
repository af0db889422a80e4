// TeamChatCreateScreen: the screen that makes a new chat for a team (a group, a ministry): its name, whether
// the creator joins it, and which of the team's people are in it (the candidates its port gives). The check
// button and "Create chat" send it; the screen then leaves as the port says, and the team's chats section
// shows the new chat (creating at first). A failed create keeps the name, the switch and the choice, and says
// why under the name. Each team feature makes its own screen class over this one and fills the port.
//
//   class CreateGroupChatScreen : public TeamChatCreateScreen {
//    public:
//     CreateGroupChatScreen(foundation::ProviderContainer& c, SmallGroupPtr g, QWidget* p = nullptr)
//         : TeamChatCreateScreen(c, groupCreatePort(g->id), p) {}
//   };
//
// Keys, with the port's prefix <p> ("group", "ministry"): "create-<p>-chat-screen", "<p>-chat-title",
// "<p>-chat-include-self" (the switch, or with a compact switch its row and "-switch" the switch),
// "<p>-chat-participants-header", "chat-roster-loading", "<p>-chat-participants" (the picker, its rows
// "pick-<userId>"), "<p>-chat-create-submit" (check), "<p>-chat-create-button". UI thread only; the state
// lives with the screen, and a result that arrives after it has gone is dropped.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class AuthTopBarCheckButton;
class HalvorenPeoplePicker;
class HalvorenTextField;
class PrimaryButton;
class Spinner;

struct TeamChatCreateTexts {
  QString title;
  QString createButton;
  QString nameLabel;
  QString joinChat;
  QString participants;
  QString searchHint;
  QString noPeople;
  QString nameRequired;
};

struct TeamChatCreatePort {
  QString keyPrefix;
  // Names the screen's background work in the log.
  QString area;
  // The kit's compact switch in its own keyed row, else the plain switch.
  bool compactSwitch = false;
  std::function<TeamChatCreateTexts(const QWidget* screen)> texts;
  // The team's section header over the people, and how it shows the number chosen.
  std::function<QWidget*(QString title, QWidget* parent)> makeHeader;
  std::function<void(QWidget* header, std::optional<qint64> count)> setHeaderCount;
  // Subscribes `scope` to the people to offer: none while the roster loads.
  std::function<void(foundation::ConsumerScope& scope, const QWidget* screen,
                     std::function<void(std::optional<QList<PickerPerson>>)> shown)>
      watchCandidates;
  // Makes the chat; completes with the text of a failure, none once made. `screen` gives the texts' language
  // and may be gone when it completes.
  std::function<QCoro::Task<std::optional<QString>>(foundation::ProviderContainer& container,
                                                    const QWidget* screen, bool includeSelf,
                                                    QList<qint64> participants, QString title)>
      create;
  // Where the screen goes once the chat is made.
  std::function<QCoro::Task<>(foundation::ProviderContainer& container, QWidget* screen)> leave;
};

class TeamChatCreateScreen : public QWidget {
  Q_OBJECT

 public:
  TeamChatCreateScreen(foundation::ProviderContainer& container, TeamChatCreatePort port,
                       QWidget* parent = nullptr);
  ~TeamChatCreateScreen() override;

  QCoro::Task<> submit();
  const QList<qint64>& selected() const { return selected_; }
  bool includeSelf() const { return includeSelf_; }
  bool isSubmitting() const { return submitting_; }
  std::optional<QString> errorText() const { return error_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildJoinCard(QWidget* column);
  void renderCandidates(const std::optional<QList<PickerPerson>>& candidates);
  void renderSelection();
  void renderState();
  void toggle(qint64 userId);
  void setIncludeSelf(bool on);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  TeamChatCreatePort port_;
  TextEditingController title_;
  bool includeSelf_ = true;
  // In the order the user chose them.
  QList<qint64> selected_;
  bool submitting_ = false;
  std::optional<QString> error_;
  QList<PickerPerson> candidates_;
  std::function<void(bool)> setSwitchOn_;

  AuthTopBarCheckButton* check_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  QWidget* participants_ = nullptr;
  Spinner* loading_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  PrimaryButton* create_ = nullptr;
};

}  // namespace halvoren

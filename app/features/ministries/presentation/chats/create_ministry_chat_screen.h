// CreateMinistryChatScreen: "/ministries/:ministryId/chats/create" with the ministry as extra: a new chat for
// the ministry — its name, whether the creator joins it, and which of the ministry's people are in it (the
// roster without guests from other churches, leaders marked). The check button and "Create chat" send it; the
// screen then goes back to the ministry, whose chats section shows the new chat (creating at first).
//
//   auto* screen = new CreateMinistryChatScreen(container, ministry, this);
//
// Keys: "ministry-chat-title", "ministry-chat-include-self", "chat-roster-loading",
// "ministry-chat-create-submit" (check), "ministry-chat-create-button", the picker's "pick-<userId>". A failed
// create keeps the name, the switch and the choice, and says why under the name. UI thread only; the state
// lives with the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/domain/ministry_people.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class AuthTopBarCheckButton;
class CompactAdaptiveSwitch;
class HalvorenAppBar;
class HalvorenPeoplePicker;
class HalvorenTextField;
class MinistrySectionHeader;
class PrimaryButton;
class Spinner;
struct PickerPerson;

// The people the picker offers: the roster without external guests, in roster order; a person without a
// name is called `unnamed`.
QList<PickerPerson> ministryChatCandidates(const QList<MinistryMember>& roster, const QString& leaderSubtitle,
                                           const QString& memberSubtitle, const QString& unnamed);

class CreateMinistryChatScreen : public QWidget {
  Q_OBJECT

 public:
  CreateMinistryChatScreen(foundation::ProviderContainer& container, MinistryPtr ministry,
                           QWidget* parent = nullptr);
  ~CreateMinistryChatScreen() override;

  QCoro::Task<> submit();
  const QList<qint64>& selected() const { return selected_; }
  bool includeSelf() const { return includeSelf_; }
  bool isSubmitting() const { return submitting_; }
  std::optional<QString> errorText() const { return error_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HalvorenAppBar* buildBar();
  QWidget* buildJoinCard(QWidget* column);
  void addParticipants(QVBoxLayout* body, QWidget* column);
  void renderRoster(const foundation::AsyncValue<QList<MinistryMember>>& roster);
  void renderSelection();
  void renderState();
  void toggle(qint64 userId);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  MinistryPtr ministry_;
  TextEditingController title_;
  bool includeSelf_ = true;
  // In the order the user chose them.
  QList<qint64> selected_;
  bool submitting_ = false;
  std::optional<QString> error_;
  QList<PickerPerson> candidates_;

  AuthTopBarCheckButton* check_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  CompactAdaptiveSwitch* switch_ = nullptr;
  MinistrySectionHeader* participants_ = nullptr;
  Spinner* loading_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  PrimaryButton* create_ = nullptr;
};

}  // namespace halvoren

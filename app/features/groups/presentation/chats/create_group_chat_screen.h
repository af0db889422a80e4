// CreateGroupChatScreen: "/groups/:groupId/chats/create" with the group as extra: a new chat for the group —
// its name, whether the creator joins it, and which of the group's people are in it (the roster without
// guests from other churches, leaders marked). The check button and "Create chat" send it; the screen then
// goes back to the group, whose chats section shows the new chat (creating at first).
//
//   auto* screen = new CreateGroupChatScreen(container, group, this);
//
// Keys: "group-chat-title", "group-chat-include-self", "chat-roster-loading", "group-chat-create-submit"
// (check), "group-chat-create-button", the picker's "pick-<userId>". A failed create keeps the name, the
// switch and the choice, and says why under the name. UI thread only; the state lives with the screen.
#pragma once

#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class AuthTopBarCheckButton;
class GroupSectionHeader;
class HalvorenPeoplePicker;
class HalvorenSwitch;
class HalvorenTextField;
class PrimaryButton;
class Spinner;
struct PickerPerson;

// The people the picker offers: the roster without external guests, in roster order.
QList<PickerPerson> groupChatCandidates(const QList<GroupMember>& roster, const QString& leaderSubtitle,
                                        const QString& memberSubtitle);

class CreateGroupChatScreen : public QWidget {
  Q_OBJECT

 public:
  CreateGroupChatScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                        QWidget* parent = nullptr);
  ~CreateGroupChatScreen() override;

  QCoro::Task<> submit();
  const QList<qint64>& selected() const { return selected_; }
  bool includeSelf() const { return includeSelf_; }
  bool isSubmitting() const { return submitting_; }
  std::optional<QString> errorText() const { return error_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void renderRoster(const foundation::AsyncValue<QList<GroupMember>>& roster);
  void renderSelection();
  void renderState();
  void toggle(qint64 userId);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  SmallGroupPtr group_;
  TextEditingController title_;
  bool includeSelf_ = true;
  // In the order the user chose them.
  QList<qint64> selected_;
  bool submitting_ = false;
  std::optional<QString> error_;
  QList<PickerPerson> candidates_;

  AuthTopBarCheckButton* check_ = nullptr;
  HalvorenTextField* field_ = nullptr;
  HalvorenSwitch* switch_ = nullptr;
  GroupSectionHeader* participants_ = nullptr;
  Spinner* loading_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
  PrimaryButton* create_ = nullptr;
};

}  // namespace halvoren

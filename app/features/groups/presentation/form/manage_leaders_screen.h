// ManageLeadersScreen: chooses a group's leaders ("/groups/:groupId/leaders" with the group as extra): the
// current leaders as the chosen people, the group's members and the church's members found by the search as
// the people to pick from; a tap makes a person a leader or removes them through GroupRoleManager.
//
//   auto* screen = new ManageLeadersScreen(container, group, this);
//
// Nothing changes on screen until the roster reloads after a change: the choice follows the roster's leader
// flags, not the tap. A refused change shows one error toast ("The last leader of a group cannot be
// removed" for that refusal). While the roster has never loaded a progress indicator ("leaders-loading")
// stands in for the picker ("leaders-picker"). UI thread only; a reply after the screen has gone shows nothing.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/groups/domain/group_member.h"
#include "app/features/groups/domain/group_member_candidate.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class QStackedWidget;

namespace halvoren {

struct SmallGroup;
class HalvorenPeoplePicker;

struct LeaderPickerTexts {
  QString member;
  QString leader;
};

// The people offered: the roster's members (not guests, nor without a status) whose display name contains
// the trimmed, lower-cased query, then the server's candidates (not guests) not listed yet, in order.
QList<PickerPerson> leaderPickerPeople(const QList<GroupMember>& roster,
                                       const QList<GroupMemberCandidate>& candidates,
                                       const QSet<qint64>& leaderIds, const QString& query,
                                       const LeaderPickerTexts& texts);

class ManageLeadersScreen : public QWidget {
  Q_OBJECT

 public:
  ManageLeadersScreen(foundation::ProviderContainer& container, std::shared_ptr<const SmallGroup> group,
                      QWidget* parent = nullptr);

  const std::shared_ptr<const SmallGroup>& group() const { return group_; }
  HalvorenPeoplePicker* picker() const { return picker_; }
  // What a tap on a person does.
  QCoro::Task<> toggle(qint64 userId);

 private:
  void watchCandidates();
  void render();
  static QCoro::Task<> runToggle(QPointer<ManageLeadersScreen> self, qint64 userId);

  foundation::ConsumerScope scope_;
  const std::shared_ptr<const SmallGroup> group_;
  QString query_;
  std::optional<QList<GroupMember>> roster_;
  QList<GroupMemberCandidate> candidates_;
  foundation::Subscription candidatesWatch_;
  QStackedWidget* stack_ = nullptr;
  HalvorenPeoplePicker* picker_ = nullptr;
};

}  // namespace halvoren

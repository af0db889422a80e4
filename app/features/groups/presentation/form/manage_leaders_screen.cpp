#include "app/features/groups/presentation/form/manage_leaders_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_form_controller.h"
#include "app/features/groups/application/group_member_candidates_provider.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/form/group_role_management.h"
#include "app/l10n/groups_form_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kLeadersArea = u"[GroupLeaders]"_s;
constexpr int kLeadersColumnWidth = 600;

bool isGuestStatus(const QString& status) { return status == u"GUEST"_s || status == u"EXTERNAL_GUEST"_s; }

QString orMember(const QString& name, const LeaderPickerTexts& texts) {
  return name.isEmpty() ? texts.member : name;
}

QString candidateName(const GroupMemberCandidate& c) {
  QStringList parts;
  if (!c.firstName.trimmed().isEmpty()) parts << c.firstName;
  if (c.lastName && !c.lastName->trimmed().isEmpty()) parts << *c.lastName;
  return parts.join(u' ');
}

QWidget* leadersLoadingPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"leaders-loading"_s);
  auto* layout = new QGridLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setFixedSize(28, 28);
  layout->addWidget(spinner, 0, 0, Qt::AlignCenter);
  return page;
}

}  // namespace

QList<PickerPerson> leaderPickerPeople(const QList<GroupMember>& roster,
                                       const QList<GroupMemberCandidate>& candidates,
                                       const QSet<qint64>& leaderIds, const QString& query,
                                       const LeaderPickerTexts& texts) {
  const QString q = query.trimmed().toLower();
  QSet<qint64> listed;
  QList<PickerPerson> people;
  for (const GroupMember& member : roster) {
    if (!member.membershipStatus || isGuestStatus(*member.membershipStatus)) continue;
    const QString name = member.displayName();
    if (!q.isEmpty() && !name.toLower().contains(q)) continue;
    if (listed.contains(member.userId)) continue;
    listed.insert(member.userId);
    people.append(PickerPerson{.id = member.userId,
                               .name = orMember(name, texts),
                               .subtitle = leaderIds.contains(member.userId) ? texts.leader : texts.member,
                               .avatarUrl = member.avatarUrl});
  }
  for (const GroupMemberCandidate& candidate : candidates) {
    if (isGuestStatus(candidate.membershipStatus) || listed.contains(candidate.userId)) continue;
    listed.insert(candidate.userId);
    people.append(PickerPerson{.id = candidate.userId,
                               .name = orMember(candidateName(candidate), texts),
                               .subtitle = candidate.displayTitle.value_or(texts.member),
                               .avatarUrl = candidate.avatarUrl});
  }
  return people;
}

ManageLeadersScreen::ManageLeadersScreen(foundation::ProviderContainer& container,
                                         std::shared_ptr<const SmallGroup> group, QWidget* parent)
    : QWidget(parent), scope_(container, this), group_(std::move(group)) {
  setObjectName(u"manage-leaders"_s);
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<ManageLeadersScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.groupFormLeadersTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kLeadersArea);
  });

  stack_ = new QStackedWidget(this);
  stack_->addWidget(leadersLoadingPage(stack_));
  picker_ = new HalvorenPeoplePicker(stack_);
  picker_->setObjectName(u"leaders-picker"_s);
  picker_->setFillHeight(true);
  picker_->setSearchHint(s.groupFormLeadersSearch());
  picker_->setEmptyText(s.groupFormLeadersEmpty());
  picker_->setOnQueryChanged([self](const QString& text) {
    if (!self || self->query_ == text) return;
    self->query_ = text;
    self->watchCandidates();
    self->render();
  });
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) foundation::spawn(runToggle(self, person.id), kLeadersArea);
  });
  // A column in the middle of a wide window.
  auto* holder = new QWidget(stack_);
  auto* holderLayout = new QHBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 0, 0);
  picker_->setParent(holder);
  picker_->setMaximumWidth(kLeadersColumnWidth);
  holderLayout->addWidget(picker_);
  stack_->addWidget(holder);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(stack_, 1);

  scope_.watch(groupRosterProvider(group_->id), [self](const foundation::AsyncValue<QList<GroupMember>>& v) {
    if (!self) return;
    if (v.hasValue()) self->roster_ = *v.value();
    self->render();
  });
  watchCandidates();
  render();
}

void ManageLeadersScreen::watchCandidates() {
  candidates_.clear();
  QPointer<ManageLeadersScreen> self(this);
  candidatesWatch_ = scope_.container().listen(
      groupMemberCandidatesProvider(GroupCandidatesQuery{group_->id, query_}),
      [self](const auto&, const foundation::AsyncValue<QList<GroupMemberCandidate>>& v) {
        if (!self) return;
        if (v.hasValue()) self->candidates_ = *v.value();
        self->render();
      },
      true, [](std::exception_ptr) {});
}

void ManageLeadersScreen::render() {
  if (!roster_) {
    stack_->setCurrentIndex(0);
    return;
  }
  stack_->setCurrentIndex(1);
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  const LeaderPickerTexts texts{s.groupFormLeadersMember(), s.groupFormLeadersLeader()};
  QSet<qint64> leaderIds;
  QList<PickerPerson> leaders;
  for (const GroupMember& member : *roster_) {
    if (!member.isLeader) continue;
    leaderIds.insert(member.userId);
    leaders.append(PickerPerson{.id = member.userId,
                                .name = orMember(member.displayName(), texts),
                                .subtitle = texts.leader,
                                .avatarUrl = member.avatarUrl});
  }
  picker_->setPeople(leaderPickerPeople(*roster_, candidates_, leaderIds, query_, texts));
  picker_->setSelection(leaders, leaderIds);
}

QCoro::Task<> ManageLeadersScreen::toggle(qint64 userId) {
  co_await runToggle(QPointer<ManageLeadersScreen>(this), userId);
}

QCoro::Task<> ManageLeadersScreen::runToggle(QPointer<ManageLeadersScreen> self, qint64 userId) {
  if (!self) co_return;
  bool isLeader = false;
  if (self->roster_) {
    for (const GroupMember& member : *self->roster_)
      isLeader = isLeader || (member.isLeader && member.userId == userId);
  }
  const qint64 groupId = self->group_->id;
  const GroupsFormStrings s = GroupsFormStrings::of(self);
  const QString lastLeader = s.groupFormLeadersLastLeader();
  const QString fallback = s.groupFormFallbackError();
  std::shared_ptr<GroupRoleManager> manager = self->scope_.read(groupRoleManagerProvider);
  // Two awaits in one conditional expression are destroyed twice by g++ 12: one await per statement.
  std::optional<GroupsException> refused;
  if (isLeader) {
    refused = co_await manager->removeLeader(groupId, userId);
  } else {
    refused = co_await manager->addLeader(groupId, userId);
  }
  if (!self || !refused) co_return;
  const QString text =
      refused->reason() == GroupsErrorReason::lastLeader ? lastLeader : groupsFailureText(*refused, fallback);
  showAppToast(self, text, {.kind = FeedbackKind::error});
}

}  // namespace halvoren

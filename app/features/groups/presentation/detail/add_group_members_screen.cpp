#include "app/features/groups/presentation/detail/add_group_members_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/application/group_member_candidates_provider.h"
#include "app/features/groups/application/group_member_management.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/l10n/groups_detail_strings.h"
#include "app/l10n/groups_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString kAddMembersArea = u"[GroupMembers]"_s;
constexpr int kAddMembersColumn = 600;

QWidget* addMembersCentred(QWidget* content, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  layout->addStretch(1);
  layout->addWidget(content, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  content->setParent(page);
  return page;
}

// "Couldn't load candidates" above "Retry".
QWidget* addMembersErrorState(const GroupsDetailStrings& s, std::function<void()> retry, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(u"add-members-error"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->setSpacing(8);
  auto* title = new KitLabel(
      s.groupDetailCandidatesFailed(), TextStyle{20, QFont::DemiBold},
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, box);
  title->setAlignment(Qt::AlignCenter);
  title->setMaxLines(2);
  auto* button = new KitTextButton(box);
  button->setObjectName(u"add-members-retry"_s);
  button->setText(s.groupDetailRetry());
  button->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
  button->setOnTap(std::move(retry));
  layout->addWidget(title);
  layout->addWidget(button, 0, Qt::AlignHCenter);
  return box;
}

Spinner* addMembersSpinner(const QString& key, int size, double stroke, QWidget* parent) {
  auto* spinner = new Spinner(parent);
  spinner->setObjectName(key);
  spinner->setFixedSize(size, size);
  spinner->setStyle(colors(parent).accent, stroke);
  return spinner;
}

}  // namespace

AddGroupMembersScreen::AddGroupMembersScreen(foundation::ProviderContainer& container, SmallGroupPtr group,
                                             QWidget* parent)
    : QWidget(parent), scope_(container, this), group_(std::move(group)) {
  setObjectName(u"add-members"_s);
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  QPointer<AddGroupMembersScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.groupDetailAddMembers());
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  submit_ = new AuthTopBarCheckButton(s.groupDetailAdd(), bar->topBar());
  submit_->setObjectName(u"add-members-submit"_s);
  bar->topBar()->setTrailing(submit_);
  column->addWidget(bar);

  auto* stack = new QStackedWidget(this);
  stack->setObjectName(u"add-members-stack"_s);
  loadingPage_ = addMembersCentred(addMembersSpinner(u"add-members-loading"_s, 28, 2.5, this), stack);
  errorPage_ = addMembersCentred(addMembersErrorState(
                                     s,
                                     [self] {
                                       if (self) self->retryCandidates();
                                     },
                                     this),
                                 stack);
  ScrollPage page =
      makeScrollPage(stack, {.maxWidth = kAddMembersColumn, .margins = {16, 12, 16, 24}, .spacing = 8});
  pickerPage_ = page.area;
  picker_ = new HalvorenPeoplePicker(page.column);
  picker_->setSearchHint(s.groupDetailSearchMembers());
  picker_->setEmptyText(s.groupDetailNoPeople());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->toggle(person);
  });
  picker_->setOnQueryChanged([self](const QString& text) {
    if (self) self->onQueryChanged(text);
  });
  page.layout->addWidget(picker_);
  queryLoading_ = addMembersSpinner(u"add-members-query-loading"_s, 20, 2, page.column);
  page.layout->addWidget(queryLoading_, 0, Qt::AlignHCenter);
  inlineError_ = addMembersErrorState(
      s,
      [self] {
        if (self) self->retryCandidates();
      },
      page.column);
  page.layout->addWidget(inlineError_);
  page.layout->addStretch(1);
  stack->addWidget(loadingPage_);
  stack->addWidget(errorPage_);
  stack->addWidget(pickerPage_);
  column->addWidget(stack, 1);
  body_ = stack;

  scope_.watch(groupRosterProvider(group_->id), [self](const auto&) {
    if (self && self->candidatesScope_) self->render();
  });
  watchCandidates();
  refreshSubmit();
}

AddGroupMembersScreen::~AddGroupMembersScreen() { debounce_.cancel(); }

void AddGroupMembersScreen::watchCandidates() {
  candidatesScope_.reset();
  candidatesScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  QPointer<AddGroupMembersScreen> self(this);
  candidatesScope_->watch(groupMemberCandidatesProvider(GroupCandidatesQuery{group_->id, query_}),
                          [self](const foundation::AsyncValue<QList<GroupMemberCandidate>>& value) {
                            if (!self) return;
                            if (const auto* list = value.valueOrNull()) {
                              self->lastCandidates_ = *list;
                              self->loadedOnce_ = true;
                            }
                            self->render();
                          });
}

void AddGroupMembersScreen::render() {
  if (!candidatesScope_) return;
  auto* stack = static_cast<QStackedWidget*>(body_);
  const auto candidates =
      scope_.read(groupMemberCandidatesProvider(GroupCandidatesQuery{group_->id, query_}));
  if (!loadedOnce_) {
    stack->setCurrentWidget(candidates.hasError() && !candidates.isLoading() ? errorPage_ : loadingPage_);
    return;
  }
  const auto roster = scope_.read(groupRosterProvider(group_->id));
  std::optional<QList<GroupMember>> members;
  if (const auto* list = roster.valueOrNull()) members = *list;
  const QList<GroupMemberCandidate> shown =
      candidates.valueOrNull() && !candidates.isLoading() ? *candidates.valueOrNull() : lastCandidates_;
  picker_->setPeople(groupCandidatePeople(shown, members));
  refreshSubmit();
  queryLoading_->setVisible(candidates.isLoading());
  inlineError_->setVisible(candidates.hasError() && !candidates.isLoading());
  stack->setCurrentWidget(pickerPage_);
}

void AddGroupMembersScreen::onQueryChanged(const QString& text) {
  debounce_.cancel();
  QPointer<AddGroupMembersScreen> self(this);
  debounce_ = scope_.read(foundation::clockProvider)->singleShot(300ms, [self, text] {
    if (!self || self->query_ == text) return;
    self->query_ = text;
    self->watchCandidates();
  });
}

void AddGroupMembersScreen::toggle(const PickerPerson& person) {
  if (selected_.contains(person.id)) {
    selected_.removeAll(person.id);
    selectedPeople_.remove(person.id);
  } else {
    selected_.append(person.id);
    selectedPeople_.insert(person.id, person);
  }
  refreshSubmit();
}

void AddGroupMembersScreen::retryCandidates() {
  scope_.container().invalidate(groupMemberCandidatesProvider(GroupCandidatesQuery{group_->id, query_}));
}

void AddGroupMembersScreen::refreshSubmit() {
  QList<PickerPerson> chosen;
  for (qint64 id : std::as_const(selected_)) chosen.append(selectedPeople_.value(id));
  picker_->setSelection(chosen, QSet<qint64>(selected_.cbegin(), selected_.cend()));
  QPointer<AddGroupMembersScreen> self(this);
  submit_->setOnTap(selected_.isEmpty() || submitting_ ? std::function<void()>() : [self] {
    if (self) foundation::spawn(self->submit(), kAddMembersArea);
  });
}

QCoro::Task<> AddGroupMembersScreen::submit() {
  if (selected_.isEmpty() || submitting_) co_return;
  submitting_ = true;
  refreshSubmit();
  QPointer<AddGroupMembersScreen> self(this);
  const GroupsDetailStrings s = GroupsDetailStrings::of(this);
  const GroupsStrings groups = GroupsStrings::of(this);
  auto manager = scope_.container().read(groupMemberManagerProvider);
  const AddMembersOutcome outcome = co_await manager->addMembers(group_->id, selected_);
  if (!self) co_return;
  submitting_ = false;
  refreshSubmit();
  if (outcome.failure) {
    showAppToast(this, groupAddFailureText(s, *outcome.failure), {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToast(this, groupAddSuccessText(groups, s, outcome.addedUserIds.size()));
  back();
}

void AddGroupMembersScreen::back() {
  foundation::spawn(
      BackNavigation::popOrGo(scope_.container(), this, AppRoutes::groupMembersPath(group_->id)),
      kAddMembersArea);
}

void AddGroupMembersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

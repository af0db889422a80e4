#include "app/core/teams/people/team_add_members_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/teams/people/team_state_pages.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr int kAddMembersColumn = 600;

}  // namespace

TeamAddMembersScreen::TeamAddMembersScreen(foundation::ProviderContainer& container, qint64 teamId,
                                           TeamAddMembersPort port, QWidget* parent)
    : QWidget(parent), scope_(container, this), teamId_(teamId), port_(std::move(port)) {
  setObjectName(key(u"add-members"_s));
  const TeamAddMembersTexts s = port_.texts(this);
  QPointer<TeamAddMembersScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.title);
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  submit_ = new AuthTopBarCheckButton(s.add, bar->topBar());
  submit_->setObjectName(key(u"add-members-submit"_s));
  bar->topBar()->setTrailing(submit_);
  column->addWidget(bar);

  stack_ = new QStackedWidget(this);
  stack_->setObjectName(key(u"add-members-stack"_s));
  const auto retry = [self] {
    if (self) self->retryCandidates();
  };
  const TeamFailureTexts failure{
      .keyPrefix = key(u"add-members"_s), .title = s.candidatesFailed, .retry = s.retry};
  loadingPage_ = teamCentred(teamSpinner(key(u"add-members-loading"_s), 28, 2.5, this), stack_);
  errorPage_ = teamCentred(teamCompactFailure(failure, retry, this), stack_);
  ScrollPage page =
      makeScrollPage(stack_, {.maxWidth = kAddMembersColumn, .margins = {16, 12, 16, 24}, .spacing = 8});
  pickerPage_ = page.area;
  picker_ = new HalvorenPeoplePicker(page.column);
  picker_->setSearchHint(s.searchHint);
  picker_->setEmptyText(s.noPeople);
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->toggle(person);
  });
  picker_->setOnQueryChanged([self](const QString& text) {
    if (self) self->onQueryChanged(text);
  });
  page.layout->addWidget(picker_);
  queryLoading_ = teamSpinner(key(u"add-members-query-loading"_s), 20, 2, page.column);
  page.layout->addWidget(queryLoading_, 0, Qt::AlignHCenter);
  inlineError_ = teamCompactFailure(failure, retry, page.column);
  page.layout->addWidget(inlineError_);
  page.layout->addStretch(1);
  stack_->addWidget(loadingPage_);
  stack_->addWidget(errorPage_);
  stack_->addWidget(pickerPage_);
  column->addWidget(stack_, 1);

  scope_.watch((*port_.roster)(teamId_), [self](const auto&) {
    if (self && self->candidatesScope_) self->render();
  });
  watchCandidates();
  refreshSubmit();
}

TeamAddMembersScreen::~TeamAddMembersScreen() { debounce_.cancel(); }

void TeamAddMembersScreen::watchCandidates() {
  candidatesScope_.reset();
  candidatesScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  QPointer<TeamAddMembersScreen> self(this);
  candidatesScope_->watch((*port_.candidates)(search()),
                          [self](const foundation::AsyncValue<QList<TeamMemberCandidate>>& value) {
                            if (!self) return;
                            if (const auto* list = value.valueOrNull(); list && !value.isLoading()) {
                              self->lastCandidates_ = *list;
                              self->loadedOnce_ = true;
                            }
                            self->render();
                          });
}

void TeamAddMembersScreen::render() {
  if (!candidatesScope_) return;
  const auto candidates = scope_.read((*port_.candidates)(search()));
  if (!loadedOnce_) {
    stack_->setCurrentWidget(candidates.hasError() && !candidates.isLoading() ? errorPage_ : loadingPage_);
    return;
  }
  const auto roster = scope_.read((*port_.roster)(teamId_));
  std::optional<QList<TeamMember>> members;
  if (const auto* list = roster.valueOrNull()) members = *list;
  const QList<TeamMemberCandidate> shown =
      candidates.valueOrNull() && !candidates.isLoading() ? *candidates.valueOrNull() : lastCandidates_;
  picker_->setPeople(port_.people(shown, members));
  refreshSubmit();
  queryLoading_->setVisible(candidates.isLoading());
  inlineError_->setVisible(candidates.hasError() && !candidates.isLoading());
  stack_->setCurrentWidget(pickerPage_);
}

void TeamAddMembersScreen::onQueryChanged(const QString& text) {
  debounce_.cancel();
  QPointer<TeamAddMembersScreen> self(this);
  debounce_ = scope_.read(foundation::clockProvider)->singleShot(300ms, [self, text] {
    if (!self || self->query_ == text) return;
    self->query_ = text;
    self->watchCandidates();
  });
}

void TeamAddMembersScreen::toggle(const PickerPerson& person) {
  if (selected_.contains(person.id)) {
    selected_.removeAll(person.id);
    selectedPeople_.remove(person.id);
  } else {
    selected_.append(person.id);
    selectedPeople_.insert(person.id, person);
  }
  refreshSubmit();
}

void TeamAddMembersScreen::retryCandidates() { scope_.container().invalidate((*port_.candidates)(search())); }

void TeamAddMembersScreen::refreshSubmit() {
  QList<PickerPerson> chosen;
  for (qint64 id : std::as_const(selected_)) chosen.append(selectedPeople_.value(id));
  picker_->setSelection(chosen, QSet<qint64>(selected_.cbegin(), selected_.cend()));
  QPointer<TeamAddMembersScreen> self(this);
  submit_->setOnTap(selected_.isEmpty() || submitting_ ? std::function<void()>() : [self] {
    if (self) foundation::spawn(self->submit(), self->port_.area);
  });
}

QCoro::Task<> TeamAddMembersScreen::submit() {
  if (selected_.isEmpty() || submitting_) co_return;
  submitting_ = true;
  refreshSubmit();
  QPointer<TeamAddMembersScreen> self(this);
  const TeamAddMembersReply reply = co_await port_.add(&scope_.container(), teamId_, selected_);
  if (!self) co_return;
  submitting_ = false;
  refreshSubmit();
  if (reply.refusal) {
    showAppToast(this, reply.refusal(this), {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToast(this, port_.addedText(this, reply.addedUserIds.size()));
  back();
}

void TeamAddMembersScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, port_.membersPath(teamId_)),
                    port_.area);
}

void TeamAddMembersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

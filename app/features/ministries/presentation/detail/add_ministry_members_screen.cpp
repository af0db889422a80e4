#include "app/features/ministries/presentation/detail/add_ministry_members_screen.h"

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
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"
#include "app/l10n/ministries_strings.h"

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

const QString kAddArea = u"[MinistryMembers]"_s;

QWidget* centred(QWidget* content, QWidget* parent) {
  auto* page = new QWidget(parent);
  auto* layout = new QVBoxLayout(page);
  layout->addStretch(1);
  content->setParent(page);
  layout->addWidget(content, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
}

// "Could not load candidates" above "Retry".
QWidget* candidatesErrorState(const MinistriesDetailStrings& s, std::function<void()> onRetry,
                              QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(u"ministry-add-members-error"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 8, 16, 8);
  layout->setSpacing(8);
  auto* title = new KitLabel(
      s.ministriesDetailCandidatesFailed(), TextStyle{20, QFont::DemiBold},
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, box);
  title->setAlignment(Qt::AlignCenter);
  title->setMaxLines(2);
  auto* button = new KitTextButton(box);
  button->setObjectName(u"ministry-add-members-retry"_s);
  button->setText(s.ministriesDetailRetry());
  button->setStyle(TextStyles::bodyMedium, [](const QWidget* w) { return colors(w).accent; });
  button->setOnTap(std::move(onRetry));
  layout->addWidget(title);
  layout->addWidget(button, 0, Qt::AlignHCenter);
  return box;
}

Spinner* spinnerOf(const QString& key, int size, double stroke, QWidget* parent) {
  auto* spinner = new Spinner(parent);
  spinner->setObjectName(key);
  spinner->setFixedSize(size, size);
  spinner->setStyle(colors(parent).accent, stroke);
  return spinner;
}

}  // namespace

AddMinistryMembersScreen::AddMinistryMembersScreen(foundation::ProviderContainer& container,
                                                   MinistryPtr ministry, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"ministry-add-members"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  QPointer<AddMinistryMembersScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.ministriesDetailAddMembers());
  bar->topBar()->setOnBack([self] {
    if (self) self->back();
  });
  submit_ = new AuthTopBarCheckButton(s.ministriesDetailAdd(), bar->topBar());
  submit_->setObjectName(u"ministry-add-members-submit"_s);
  bar->topBar()->setTrailing(submit_);
  column->addWidget(bar);

  auto* stack = new QStackedWidget(this);
  const auto retry = [self] {
    if (self) self->retryCandidates();
  };
  loadingPage_ = centred(spinnerOf(u"ministry-add-members-loading"_s, 28, 2.5, this), stack);
  errorPage_ = centred(candidatesErrorState(s, retry, this), stack);
  ScrollPage page = makeScrollPage(stack, {.maxWidth = 600, .margins = {16, 12, 16, 24}, .spacing = 8});
  pickerPage_ = page.area;
  picker_ = new HalvorenPeoplePicker(page.column);
  picker_->setSearchHint(s.ministriesDetailSearchPeople());
  picker_->setEmptyText(s.ministriesDetailNoPeople());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->toggle(person);
  });
  picker_->setOnQueryChanged([self](const QString& text) {
    if (self) self->onQueryChanged(text);
  });
  page.layout->addWidget(picker_);
  queryLoading_ = spinnerOf(u"ministry-add-members-query-loading"_s, 20, 2, page.column);
  page.layout->addWidget(queryLoading_, 0, Qt::AlignHCenter);
  inlineError_ = candidatesErrorState(s, retry, page.column);
  page.layout->addWidget(inlineError_);
  page.layout->addStretch(1);
  stack->addWidget(loadingPage_);
  stack->addWidget(errorPage_);
  stack->addWidget(pickerPage_);
  column->addWidget(stack, 1);
  body_ = stack;

  scope_.watch(ministryRosterProvider(ministry_->id), [self](const auto&) {
    if (self && self->candidatesScope_) self->render();
  });
  watchCandidates();
  refreshSubmit();
}

AddMinistryMembersScreen::~AddMinistryMembersScreen() { debounce_.cancel(); }

void AddMinistryMembersScreen::watchCandidates() {
  candidatesScope_.reset();
  candidatesScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  QPointer<AddMinistryMembersScreen> self(this);
  candidatesScope_->watch(ministryMemberCandidatesProvider(MinistryCandidatesQuery{ministry_->id, query_}),
                          [self](const foundation::AsyncValue<QList<MinistryMemberCandidate>>& value) {
                            if (!self) return;
                            if (const auto* list = value.valueOrNull(); list && !value.isLoading()) {
                              self->lastCandidates_ = *list;
                              self->loadedOnce_ = true;
                            }
                            self->render();
                          });
}

void AddMinistryMembersScreen::render() {
  if (!candidatesScope_) return;
  auto* stack = static_cast<QStackedWidget*>(body_);
  const auto candidates =
      scope_.read(ministryMemberCandidatesProvider(MinistryCandidatesQuery{ministry_->id, query_}));
  if (!loadedOnce_) {
    stack->setCurrentWidget(candidates.hasError() && !candidates.isLoading() ? errorPage_ : loadingPage_);
    return;
  }
  const auto roster = scope_.read(ministryRosterProvider(ministry_->id));
  std::optional<QList<MinistryMember>> members;
  if (const auto* list = roster.valueOrNull()) members = *list;
  const QList<MinistryMemberCandidate> shown =
      candidates.valueOrNull() && !candidates.isLoading() ? *candidates.valueOrNull() : lastCandidates_;
  picker_->setPeople(ministryCandidatePeople(shown, members));
  refreshSubmit();
  queryLoading_->setVisible(candidates.isLoading());
  inlineError_->setVisible(candidates.hasError() && !candidates.isLoading());
  stack->setCurrentWidget(pickerPage_);
}

void AddMinistryMembersScreen::onQueryChanged(const QString& text) {
  debounce_.cancel();
  QPointer<AddMinistryMembersScreen> self(this);
  debounce_ = scope_.read(foundation::clockProvider)->singleShot(300ms, [self, text] {
    if (!self) return;
    self->query_ = text;
    self->watchCandidates();
  });
}

void AddMinistryMembersScreen::toggle(const PickerPerson& person) {
  if (selected_.contains(person.id)) {
    selected_.removeAll(person.id);
    selectedPeople_.remove(person.id);
  } else {
    selected_.append(person.id);
    selectedPeople_.insert(person.id, person);
  }
  refreshSubmit();
}

void AddMinistryMembersScreen::retryCandidates() {
  scope_.container().invalidate(
      ministryMemberCandidatesProvider(MinistryCandidatesQuery{ministry_->id, query_}));
}

void AddMinistryMembersScreen::refreshSubmit() {
  QList<PickerPerson> chosen;
  for (qint64 id : std::as_const(selected_)) chosen.append(selectedPeople_.value(id));
  picker_->setSelection(chosen, QSet<qint64>(selected_.cbegin(), selected_.cend()));
  QPointer<AddMinistryMembersScreen> self(this);
  submit_->setOnTap(selected_.isEmpty() || submitting_ ? std::function<void()>() : [self] {
    if (self) foundation::spawn(self->submit(), kAddArea);
  });
}

QCoro::Task<> AddMinistryMembersScreen::submit() {
  if (selected_.isEmpty() || submitting_) co_return;
  submitting_ = true;
  refreshSubmit();
  QPointer<AddMinistryMembersScreen> self(this);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  const MinistriesStrings ministries = MinistriesStrings::of(this);
  auto manager = scope_.container().read(ministryMemberManagerProvider);
  const MinistryAddMembersOutcome outcome = co_await manager->addMembers(ministry_->id, selected_);
  if (!self) co_return;
  submitting_ = false;
  refreshSubmit();
  if (outcome.failure) {
    showAppToast(this, ministryAddFailureText(s, *outcome.failure), {.kind = FeedbackKind::error});
    co_return;
  }
  const qsizetype added = outcome.addedUserIds.size();
  showAppToast(this, added == 0 ? s.ministriesDetailAllAlreadyIn()
                                : ministries.ministriesAddMembersSuccess(static_cast<int>(added)));
  back();
}

void AddMinistryMembersScreen::back() {
  foundation::spawn(
      BackNavigation::popOrGo(scope_.container(), this, AppRoutes::ministryMembersPath(ministry_->id)),
      kAddArea);
}

void AddMinistryMembersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

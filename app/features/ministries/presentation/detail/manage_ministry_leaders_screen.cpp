#include "app/features/ministries/presentation/detail/manage_ministry_leaders_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kLeadersArea = u"[MinistryLeaders]"_s;

}  // namespace

ManageMinistryLeadersScreen::ManageMinistryLeadersScreen(foundation::ProviderContainer& container,
                                                         MinistryPtr ministry, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"ministry-leaders"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  QPointer<ManageMinistryLeadersScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.ministriesDetailLeadersTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kLeadersArea);
  });
  column->addWidget(bar);

  stack_ = new QStackedWidget(this);
  loading_ = new QWidget(stack_);
  {
    auto* layout = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(loading_);
    spinner->setObjectName(u"ministry-leaders-loading"_s);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(this).accent, 2.5);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }
  ScrollPage page = makeScrollPage(stack_, {.maxWidth = 600, .margins = {16, 12, 16, 24}, .spacing = 8});
  pickerPage_ = page.area;
  picker_ = new HalvorenPeoplePicker(page.column);
  picker_->setSearchHint(s.ministriesDetailSearchPeople());
  picker_->setEmptyText(s.ministriesDetailNoPeople());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) foundation::spawn(self->toggle(person), kLeadersArea);
  });
  picker_->setOnQueryChanged([self](const QString& text) {
    if (self) self->setQuery(text);
  });
  page.layout->addWidget(picker_);
  page.layout->addStretch(1);
  stack_->addWidget(loading_);
  stack_->addWidget(pickerPage_);
  column->addWidget(stack_, 1);

  scope_.watch(ministryRosterProvider(ministry_->id), [self](const auto&) {
    if (self && self->started_) self->render();
  });
  started_ = true;
  watchCandidates();
}

void ManageMinistryLeadersScreen::setQuery(const QString& text) {
  if (text == query_) return;
  query_ = text;
  watchCandidates();
}

void ManageMinistryLeadersScreen::watchCandidates() {
  candidatesScope_.reset();
  candidatesScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  QPointer<ManageMinistryLeadersScreen> self(this);
  candidatesScope_->watch(ministryMemberCandidatesProvider(MinistryCandidatesQuery{ministry_->id, query_}),
                          [self](const auto&) {
                            if (self) self->render();
                          });
}

void ManageMinistryLeadersScreen::render() {
  if (!candidatesScope_) return;
  const auto roster = scope_.read(ministryRosterProvider(ministry_->id));
  const QList<MinistryMember>* members = roster.valueOrNull();
  if (!members) {
    stack_->setCurrentWidget(loading_);
    return;
  }
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  const auto candidates =
      scope_.read(ministryMemberCandidatesProvider(MinistryCandidatesQuery{ministry_->id, query_}));
  const QList<MinistryMemberCandidate> found =
      candidates.valueOrNull() ? *candidates.valueOrNull() : QList<MinistryMemberCandidate>{};
  const QList<PickerPerson> selected = ministryLeaderSelection(s, *members);
  QSet<qint64> ids;
  for (const PickerPerson& p : selected) ids.insert(p.id);
  picker_->setSelection(selected, ids);
  picker_->setPeople(ministryLeaderOptions(s, *members, found, query_));
  stack_->setCurrentWidget(pickerPage_);
}

QCoro::Task<> ManageMinistryLeadersScreen::toggle(PickerPerson person) {
  QPointer<ManageMinistryLeadersScreen> self(this);
  const auto roster = scope_.read(ministryRosterProvider(ministry_->id));
  bool isLeader = false;
  if (const QList<MinistryMember>* members = roster.valueOrNull()) {
    for (const MinistryMember& m : *members) {
      if (m.userId == person.id && m.isLeader) isLeader = true;
    }
  }
  auto roles = scope_.container().read(ministryRoleManagerProvider);
  const qint64 ministryId = ministry_->id;
  std::optional<MinistriesException> failure;
  if (isLeader) {
    failure = co_await roles->removeLeader(ministryId, person.id);
  } else {
    failure = co_await roles->addLeader(ministryId, person.id);
  }
  if (!self || !failure) co_return;
  showAppToast(self, ministryLeaderFailureText(MinistriesDetailStrings::of(self), *failure),
               {.kind = FeedbackKind::error});
}

void ManageMinistryLeadersScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

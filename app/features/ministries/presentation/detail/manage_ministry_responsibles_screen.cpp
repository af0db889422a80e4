#include "app/features/ministries/presentation/detail/manage_ministry_responsibles_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/application/ministry_managers.h"
#include "app/features/ministries/application/ministry_providers.h"
#include "app/features/ministries/presentation/detail/ministry_detail_rules.h"
#include "app/l10n/ministries_detail_strings.h"

#include "foundation/async/spawn.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kResponsiblesArea = u"[MinistryResponsibles]"_s;

}  // namespace

ManageMinistryResponsiblesScreen::ManageMinistryResponsiblesScreen(foundation::ProviderContainer& container,
                                                                   MinistryPtr ministry, QWidget* parent)
    : QWidget(parent), scope_(container, this), ministry_(std::move(ministry)) {
  setObjectName(u"ministry-responsibles"_s);
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  QPointer<ManageMinistryResponsiblesScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.ministriesDetailResponsiblesTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kResponsiblesArea);
  });
  column->addWidget(bar);
  ScrollPage page = makeScrollPage(this, {.maxWidth = 600, .margins = {16, 12, 16, 24}, .spacing = 8});
  picker_ = new HalvorenPeoplePicker(page.column);
  picker_->setSearchHint(s.ministriesDetailSearchPeople());
  picker_->setEmptyText(s.ministriesDetailNoPeople());
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) foundation::spawn(self->toggle(person), kResponsiblesArea);
  });
  picker_->setOnQueryChanged([self](const QString& text) {
    if (self) self->setQuery(text);
  });
  page.layout->addWidget(picker_);
  page.layout->addStretch(1);
  column->addWidget(page.area, 1);

  scope_.watch(ministryResponsiblesProvider(ministry_->id), [self](const auto&) {
    if (self && self->started_) self->render();
  });
  started_ = true;
  watchSearch();
}

void ManageMinistryResponsiblesScreen::setQuery(const QString& text) {
  if (text == query_) return;
  query_ = text;
  watchSearch();
}

void ManageMinistryResponsiblesScreen::watchSearch() {
  searchScope_.reset();
  searchScope_ = std::make_unique<foundation::ConsumerScope>(scope_.container(), this);
  QPointer<ManageMinistryResponsiblesScreen> self(this);
  searchScope_->watch(workspaceMembersSearchProvider(query_), [self](const auto&) {
    if (self) self->render();
  });
}

void ManageMinistryResponsiblesScreen::render() {
  if (!searchScope_) return;
  const MinistriesDetailStrings s = MinistriesDetailStrings::of(this);
  const auto responsibles = scope_.read(ministryResponsiblesProvider(ministry_->id));
  const QList<PickerPerson> selected = ministryResponsibleSelection(
      s, responsibles.valueOrNull() ? *responsibles.valueOrNull() : QList<MinistryResponsible>{});
  QSet<qint64> ids;
  for (const PickerPerson& p : selected) ids.insert(p.id);
  picker_->setSelection(selected, ids);
  const auto found = scope_.read(workspaceMembersSearchProvider(query_));
  picker_->setPeople(ministryResponsibleOptions(found.valueOrNull() ? *found.valueOrNull()
                                                                    : QList<api::WorkspaceMemberResponse>{}));
}

QCoro::Task<> ManageMinistryResponsiblesScreen::toggle(PickerPerson person) {
  QPointer<ManageMinistryResponsiblesScreen> self(this);
  const auto responsibles = scope_.read(ministryResponsiblesProvider(ministry_->id));
  bool isResponsible = false;
  if (const QList<MinistryResponsible>* list = responsibles.valueOrNull()) {
    for (const MinistryResponsible& r : *list) {
      if (r.userId == person.id) isResponsible = true;
    }
  }
  auto roles = scope_.container().read(ministryRoleManagerProvider);
  const qint64 ministryId = ministry_->id;
  std::optional<MinistriesException> failure;
  if (isResponsible) {
    failure = co_await roles->removeResponsible(ministryId, person.id);
  } else {
    failure = co_await roles->addResponsible(ministryId, person.id);
  }
  if (!self || !failure) co_return;
  showAppToast(self, MinistriesDetailStrings::of(self).ministriesDetailConnectionFailed(),
               {.kind = FeedbackKind::error});
}

void ManageMinistryResponsiblesScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

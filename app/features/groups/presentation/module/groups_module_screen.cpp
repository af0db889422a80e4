#include "app/features/groups/presentation/module/groups_module_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/teams/panes/team_module_failure.h"
#include "app/core/teams/panes/team_state_pages.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/groups/application/directory/groups_catalog_source.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/groups/application/groups_permissions.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/presentation/detail/group_detail_screen.h"
#include "app/features/groups/presentation/list/groups_list_screen.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/l10n/groups_module_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[Groups]"_s;
constexpr int kStateMaxWidth = 420;

KitLabel* centred(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(6);
  return label;
}

QList<SmallGroupPtr> pointersOf(const QList<SmallGroup>& groups) {
  QList<SmallGroupPtr> all;
  all.reserve(groups.size());
  for (const SmallGroup& g : groups) all << std::make_shared<const SmallGroup>(g);
  return all;
}

}  // namespace

GroupsModuleScreen::GroupsModuleScreen(foundation::ProviderContainer& container, QWidget* parent)
    : TeamStatesView(parent, true),
      scope_(container, this),
      groups_(foundation::AsyncValue<QList<SmallGroup>>::loading()) {
  setObjectName(u"groups-module"_s);
  setFocusPolicy(Qt::StrongFocus);
  scope_.watch(groupsCatalogSourceProvider,
               [this](const foundation::AsyncValue<GroupsCatalogSource>& source) {
                 const GroupsCatalogSource* known = source.valueOrNull();
                 showcase_ = known && isShowcaseCatalog(*known);
                 render();
               });
  scope_.watch(canManageGroupsProvider, [this](bool can) {
    const bool changed = canManage_ != can;
    canManage_ = can;
    if (changed && shown() == Shown::empty) show(Shown::empty, buildEmpty());
  });
  scope_.watch(listSyncStatusProvider(u"groups"_s), [this](const SyncStatus&) { updateSubtitle(); });
  scope_.watch(groupsListControllerProvider, [this](const foundation::AsyncValue<QList<SmallGroup>>& value) {
    groups_ = value;
    render();
  });
  render();
}

void GroupsModuleScreen::setActive(bool active) {
  active_ = active;
  if (list_) list_->setActive(active);
}

QCoro::Task<> GroupsModuleScreen::retry(foundation::ProviderContainer* container) {
  container->invalidate(myWorkspaceMembershipProvider);
  co_await container->read(groupsListControllerProvider.notifier())->refresh();
}

void GroupsModuleScreen::render() {
  const QList<SmallGroup>* groups = groups_.valueOrNull();
  const bool guestWithoutGroups = showcase_ && groups && groups->isEmpty();
  if (!groups || (groups->size() < 2 && !showList_ && !guestWithoutGroups)) {
    if (groups && groups->size() == 1) {
      auto group = std::make_shared<const SmallGroup>(groups->first());
      if (shown() == Shown::single && single_ && singleId_ == group->id) {
        if (*single_->group() != *group) single_->setGroup(std::move(group));
        return;
      }
      singleId_ = group->id;
      QPointer<GroupsModuleScreen> self(this);
      single_ = new GroupDetailBody(scope_.container(), group, {.onShowList = [self] {
                                      if (!self) return;
                                      self->showList_ = true;
                                      self->render();
                                    }});
      show(Shown::single, single_);
      return;
    }
    if (groups_.hasError() && (!groups || groups->isEmpty())) {
      show(Shown::error, buildHeaded(buildError(groups_.error()), true));
    } else if (!groups) {
      if (shown() != Shown::loading || !shownContent())
        show(Shown::loading, buildHeaded(teamModuleLoadingView(u"groups-loading"_s), false));
    } else if (shown() != Shown::empty) {
      show(Shown::empty, buildHeaded(buildEmpty(), true));
    }
    updateSubtitle();
    return;
  }
  if (shown() != Shown::list || !list_) {
    GroupsListScreenHost host;
    foundation::ProviderContainer* container = &scope_.container();
    host.onSelect = [container](SmallGroupPtr group) {
      if (!group) return;
      foundation::spawn(
          container->read(appRouterProvider)->push(AppRoutes::groupDetailPath(group->id), std::any(group)),
          kArea);
    };
    host.directoryFirst = guestWithoutGroups || browseDirectory_;
    list_ = new GroupsListScreen(scope_.container(), std::move(host));
    list_->setActive(active_);
    show(Shown::list, list_);
  }
  list_->setGroups(pointersOf(*groups));
}

void GroupsModuleScreen::show(Shown shown, QWidget* content) {
  if (shown != Shown::list) list_ = nullptr;
  if (shown != Shown::single) {
    single_ = nullptr;
    singleId_.reset();
  }
  if (shown != Shown::loading && shown != Shown::error && shown != Shown::empty) topBar_ = nullptr;
  showState(int(shown), content, 1);
}

QWidget* GroupsModuleScreen::buildHeaded(QWidget* body, bool pullable) {
  foundation::ProviderContainer* container = &scope_.container();
  std::function<QCoro::Task<>()> refresh;
  if (pullable) refresh = [container] { return retry(container); };
  return teamHeadedPage(GroupsModuleStrings::of(this).groupsModuleTitle(), body, this, std::move(refresh),
                        &topBar_);
}

void GroupsModuleScreen::updateSubtitle() {
  if (!topBar_) return;
  const SyncStatus status = scope_.read(listSyncStatusProvider(u"groups"_s));
  const QList<SmallGroup>* groups = groups_.valueOrNull();
  topBar_->setSubtitle(offlineSubtitle(this, status, std::nullopt, groups && !groups->isEmpty()));
}

QWidget* GroupsModuleScreen::buildError(std::exception_ptr error) {
  const GroupsModuleStrings s = GroupsModuleStrings::of(this);
  const auto [moduleDisabled, message] = readTeamModuleFailure<GroupsException>(error);
  auto* page = new QWidget;
  page->setObjectName(u"groups-module-error"_s);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 0, 24, 0);
  column->setSpacing(8);
  column->addStretch(1);
  auto* box = new QWidget(page);
  box->setMaximumWidth(kStateMaxWidth);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(8);
  if (moduleDisabled) {
    inner->addWidget(centred(s.groupsModuleDisabledTitle(), TextStyles::headline, false, box));
    inner->addWidget(centred(s.groupsModuleDisabledText(), TextStyles::callout, true, box));
  } else {
    inner->addWidget(centred(s.groupsModuleLoadFailedTitle(), TextStyles::headline, false, box));
    inner->addWidget(
        centred(message.value_or(s.groupsModuleCheckConnection()), TextStyles::callout, true, box));
    auto* retryButton = new SecondaryButton(s.groupsModuleRetry(), box);
    retryButton->setObjectName(u"groups-module-retry"_s);
    foundation::ProviderContainer* container = &scope_.container();
    retryButton->setOnPressed([container] { foundation::spawn(retry(container), kArea); });
    inner->addSpacing(8);
    inner->addWidget(retryButton);
  }
  column->addWidget(box, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

QWidget* GroupsModuleScreen::buildEmpty() {
  const GroupsModuleStrings s = GroupsModuleStrings::of(this);
  auto* page = new QWidget;
  page->setObjectName(u"groups-empty"_s);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(24, 0, 24, 0);
  column->addStretch(1);
  auto* box = new QWidget(page);
  box->setMaximumWidth(kStateMaxWidth);
  auto* inner = new QVBoxLayout(box);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->setSpacing(8);
  inner->addWidget(centred(s.groupsModuleEmptyTitle(), TextStyles::headline, false, box));
  inner->addWidget(centred(canManage_ ? s.groupsModuleEmptyTextManager() : s.groupsModuleEmptyTextMember(),
                           TextStyles::callout, true, box));
  inner->addSpacing(12);
  foundation::ProviderContainer* container = &scope_.container();
  if (canManage_) {
    auto* create = new PrimaryButton(s.groupsModuleCreateGroup(), box);
    create->setObjectName(u"groups-empty-create"_s);
    create->setOnPressed([container] {
      foundation::spawn(container->read(appRouterProvider)->push(u"/groups/create"_s), kArea);
    });
    inner->addWidget(create);
  }
  auto* catalog = new SecondaryButton(s.groupsModuleOpenCatalog(), box);
  catalog->setObjectName(u"groups-empty-open-directory"_s);
  QPointer<GroupsModuleScreen> self(this);
  catalog->setOnPressed([self] {
    if (self) self->showCatalog();
  });
  inner->addWidget(catalog);
  column->addWidget(box, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

void GroupsModuleScreen::showCatalog() {
  showList_ = true;
  browseDirectory_ = true;
  render();
}

}  // namespace halvoren

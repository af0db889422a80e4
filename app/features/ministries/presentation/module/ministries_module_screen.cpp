#include "app/features/ministries/presentation/module/ministries_module_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/offline/offline_subtitle.h"
#include "app/core/teams/panes/team_module_failure.h"
#include "app/core/teams/panes/team_state_pages.h"
#include "app/core/ui/feedback/centred_message.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/home/domain/workspace_membership.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/domain/ministries_exception.h"
#include "app/features/ministries/presentation/list/ministries_list_screen.h"
#include "app/features/ministries/presentation/widgets/ministries_glyphs.h"
#include "app/l10n/ministries_list_strings.h"

#include "foundation/async/spawn.h"

#include <any>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[Ministries]"_s;

}  // namespace

MinistriesModuleScreen::MinistriesModuleScreen(foundation::ProviderContainer& container, QWidget* parent)
    : TeamStatesView(parent, true),
      scope_(container, this),
      ministries_(foundation::AsyncValue<QList<Ministry>>::loading()) {
  setObjectName(u"ministries-module"_s);
  setFocusPolicy(Qt::StrongFocus);
  scope_.watch(listSyncStatusProvider(QString::fromUtf16(kMinistriesListKey)),
               [this](const SyncStatus&) { updateSubtitle(); });
  scope_.watch(ministriesListControllerProvider,
               [this](const foundation::AsyncValue<QList<Ministry>>& value) {
                 ministries_ = value;
                 render();
               });
  render();
}

void MinistriesModuleScreen::setActive(bool active) {
  active_ = active;
  if (list_) list_->setActive(active);
}

QCoro::Task<> MinistriesModuleScreen::retry(foundation::ProviderContainer* container) {
  container->invalidate(myWorkspaceMembershipProvider);
  co_await container->read(ministriesListControllerProvider.notifier())->refresh();
}

void MinistriesModuleScreen::render() {
  if (const QList<Ministry>* ministries = ministries_.valueOrNull()) {
    if (shown() != Shown::list || !list_) {
      MinistriesListScreenHost host;
      foundation::ProviderContainer* container = &scope_.container();
      host.onOpen = [container](MinistryPtr ministry) {
        if (!ministry) return;
        foundation::spawn(container->read(appRouterProvider)
                              ->push(AppRoutes::ministryDetailPath(ministry->id), std::any(ministry)),
                          kArea);
      };
      auto* list = new MinistriesListScreen(scope_.container(), std::move(host), this);
      list_ = list;
      list->setActive(active_);
      show(Shown::list, list);
    }
    list_->setMinistries(*ministries);
    return;
  }
  if (ministries_.hasError()) {
    show(Shown::error, buildHeaded(buildError(ministries_.error()), true));
  } else if (shown() != Shown::loading || !shownContent()) {
    show(Shown::loading, buildHeaded(teamModuleLoadingView(u"ministries-loading"_s), false));
  }
  updateSubtitle();
}

void MinistriesModuleScreen::show(Shown shown, QWidget* content) {
  if (shown != Shown::list) list_ = nullptr;
  showState(int(shown), content, 1);
}

QWidget* MinistriesModuleScreen::buildHeaded(QWidget* body, bool pullable) {
  std::function<QCoro::Task<>()> refresh;
  if (pullable) refresh = [container = &scope_.container()] { return retry(container); };
  return teamHeadedPage(MinistriesListStrings::of(this).ministriesListTitle(), body, this, std::move(refresh),
                        &topBar_);
}

void MinistriesModuleScreen::updateSubtitle() {
  if (!topBar_) return;
  const SyncStatus status = scope_.read(listSyncStatusProvider(QString::fromUtf16(kMinistriesListKey)));
  topBar_->setSubtitle(offlineSubtitle(this, status, std::nullopt, false));
}

QWidget* MinistriesModuleScreen::buildError(std::exception_ptr error) {
  const MinistriesListStrings s = MinistriesListStrings::of(this);
  const auto [moduleDisabled, message] = readTeamModuleFailure<MinistriesException>(error);
  std::optional<MessageAction> action;
  if (!moduleDisabled) {
    foundation::ProviderContainer* container = &scope_.container();
    action = MessageAction{.key = u"ministries-module-retry"_s,
                           .label = s.ministriesListRetry(),
                           .look = MessageAction::Look::text,
                           .onPressed = [container] { foundation::spawn(retry(container), kArea); }};
  }
  auto* page = new CentredMessage(
      {.key = u"ministries-module-error-text"_s,
       .title = moduleDisabled ? s.ministriesListModuleDisabledTitle() : s.ministriesListLoadFailedTitle(),
       .body = moduleDisabled ? s.ministriesListModuleDisabledBody()
                              : message.value_or(s.ministriesListCheckConnection()),
       .action = std::move(action),
       .icon = moduleDisabled ? MinistriesGlyphs::moduleOff : MinistriesGlyphs::warning,
       .fillsArea = true});
  page->setObjectName(u"ministries-module-error"_s);
  return page;
}

}  // namespace halvoren

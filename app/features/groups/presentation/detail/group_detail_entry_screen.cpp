#include "app/features/groups/presentation/detail/group_detail_entry_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/teams/panes/team_state_pages.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/retrying_banner.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/directory/groups_directory_controller.h"
#include "app/features/groups/application/group_detail_providers.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/detail/group_detail_rules.h"
#include "app/features/groups/presentation/detail/group_detail_screen.h"
#include "app/features/groups/presentation/detail/group_public_detail_screen.h"
#include "app/l10n/groups_detail_strings.h"

#include "foundation/async/spawn.h"

#include "halvoren_api/model/groups_models.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupEntryArea = u"[GroupDetail]"_s;

using CardPtr = std::shared_ptr<const api::GroupPublicCard>;

SmallGroupPtr groupEntryGroupPtr(const SmallGroup& group) {
  return std::make_shared<const SmallGroup>(group);
}

QWidget* groupEntryPublicPage(foundation::ProviderContainer& container, QWidget* context, CardPtr card,
                              QWidget* parent) {
  QPointer<QWidget> where(context);
  foundation::ProviderContainer* c = &container;
  std::function<void()> back = [where, c] {
    if (where) foundation::spawn(BackNavigation::popOrHome(*c, where), kGroupEntryArea);
  };
  std::function<void()> contact;
  if (offersPublicLeaderContact(*card)) {
    contact = [where, c, card] {
      if (!where) return;
      foundation::spawn(
          adaptivePush(*c, where, AppRoutes::groupsDirectoryContactPath(card->id), std::any(card)),
          kGroupEntryArea);
    };
  }
  return new GroupPublicDetailScreen(container, std::move(card), std::move(back), std::move(contact), parent);
}

// The entry's failure page: a bare top bar and, while the groups list is idle, the title with "Retry";
// while it syncs or is offline only the retrying strip.
class GroupEntryErrorPage : public QWidget {
 public:
  GroupEntryErrorPage(foundation::ProviderContainer& container, qint64 groupId, QWidget* parent)
      : QWidget(parent), scope_(container, this), groupId_(groupId) {
    setObjectName(u"group-detail-error"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(teamBareBackBar(container, this, kGroupEntryArea));
    QPointer<GroupEntryErrorPage> self(this);
    body_ = new QWidget(this);
    column->addWidget(body_, 1);
    scope_.watch(listSyncStatusProvider(u"groups"_s), [self](const SyncStatus& status) {
      if (self) self->render(status);
    });
  }

 private:
  void render(const SyncStatus& status) {
    delete body_->layout();
    for (QWidget* child : body_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      child->hide();
      child->deleteLater();
    }
    const GroupsDetailStrings s = GroupsDetailStrings::of(this);
    auto* layout = new QVBoxLayout(body_);
    layout->setContentsMargins(24, 16, 24, 24);
    layout->setSpacing(16);
    if (status.phase != SyncPhase::idle) {
      auto* banner = new RetryingBanner(s.groupDetailRetrying(), body_);
      banner->setObjectName(u"group-detail-retrying"_s);
      layout->addWidget(banner);
      layout->addStretch(1);
      return;
    }
    layout->addStretch(1);
    auto* title = new KitLabel(
        s.groupDetailLoadFailed(), TextStyle{20, QFont::DemiBold},
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, body_);
    title->setObjectName(u"group-detail-error-title"_s);
    title->setAlignment(Qt::AlignCenter);
    title->setMaxLines(2);
    layout->addWidget(title);
    auto* retry = new SecondaryButton(s.groupDetailRetry(), body_);
    retry->setObjectName(u"group-detail-retry"_s);
    retry->setMaximumWidth(320);
    QPointer<GroupEntryErrorPage> self(this);
    retry->setOnPressed([self] {
      if (!self) return;
      foundation::ProviderContainer& c = self->scope_.container();
      const qint64 id = self->groupId_;
      c.invalidate(groupByIdProvider(id));
      c.invalidate(groupDirectoryCardProvider(id));
    });
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }

  foundation::ConsumerScope scope_;
  qint64 groupId_;
  QWidget* body_ = nullptr;
};

}  // namespace

// The directory card of a group that could not be loaded by id, shown as its public page.
class GroupDirectoryFallback : public TeamStatesView {
 public:
  using Shown = GroupDetailEntryScreen::Shown;

  GroupDirectoryFallback(foundation::ProviderContainer& container, qint64 groupId,
                         GroupDetailEntryScreen* entry, QWidget* parent)
      : TeamStatesView(parent), scope_(container, this) {
    setObjectName(u"group-detail-directory-fallback"_s);
    QPointer<GroupDirectoryFallback> self(this);
    QPointer<GroupDetailEntryScreen> owner(entry);
    scope_.watch(groupDirectoryCardProvider(groupId), [self, owner, groupId](const auto& value) {
      if (!self || !owner) return;
      foundation::ProviderContainer& c = self->scope_.container();
      if (const auto* card = value.valueOrNull()) {
        auto shared = std::make_shared<const api::GroupPublicCard>(*card);
        self->showState(int(Shown::publicCard), groupEntryPublicPage(c, owner, std::move(shared), self));
      } else if (value.hasError() && !value.isLoading()) {
        self->showState(int(Shown::error), new GroupEntryErrorPage(c, groupId, self));
      } else {
        self->showState(int(Shown::loading), teamDetailLoadingPage(u"group-detail"_s, self));
      }
    });
  }

 private:
  foundation::ConsumerScope scope_;
};

GroupDetailEntryScreen::GroupDetailEntryScreen(foundation::ProviderContainer& container, qint64 groupId,
                                               std::shared_ptr<const api::GroupPublicCard> card,
                                               QWidget* parent)
    : TeamStatesView(parent, true), scope_(container, this), groupId_(groupId), card_(std::move(card)) {
  setObjectName(u"group-detail-entry"_s);
  if (entryShowsPublicCard(card_.get())) {
    showState(int(Shown::publicCard), groupEntryPublicPage(container, this, card_, this));
    return;
  }
  QPointer<GroupDetailEntryScreen> self(this);
  scope_.watch(groupByIdProvider(groupId_), [self](const auto& value) {
    if (!self) return;
    foundation::ProviderContainer& c = self->scope_.container();
    if (const auto* group = value.valueOrNull()) {
      std::optional<bool> leader;
      if (self->card_) leader = self->card_->viewerIsLeader;
      self->showState(int(Shown::group), new GroupDetailScreen(c, groupEntryGroupPtr(*group), leader, self));
    } else if (value.hasError() && !value.isLoading()) {
      if (self->card_) {
        self->showState(int(Shown::error), new GroupEntryErrorPage(c, self->groupId_, self));
      } else {
        self->showStandIn(new GroupDirectoryFallback(c, self->groupId_, self, self));
      }
    } else {
      self->showState(int(Shown::loading), teamDetailLoadingPage(u"group-detail"_s, self));
    }
  });
}

GroupDetailEntryScreen::~GroupDetailEntryScreen() = default;

}  // namespace halvoren

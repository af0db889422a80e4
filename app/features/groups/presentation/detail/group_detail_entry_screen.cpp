#include "app/features/groups/presentation/detail/group_detail_entry_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/offline/list_sync_status.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/banners/retrying_banner.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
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
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupEntryArea = u"[GroupDetail]"_s;

using CardPtr = std::shared_ptr<const api::GroupPublicCard>;

SmallGroupPtr groupEntryGroupPtr(const SmallGroup& group) {
  return std::make_shared<const SmallGroup>(group);
}

QWidget* groupEntryLoading(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(u"group-detail-loading-page"_s);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  spinner->setObjectName(u"group-detail-loading"_s);
  spinner->setFixedSize(28, 28);
  spinner->setStyle(colors(page).accent, 2.5);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return page;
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
    auto* bar = new HalvorenAppBar(this);
    bar->topBar()->setTitle(QString());
    QPointer<GroupEntryErrorPage> self(this);
    bar->topBar()->setOnBack([self] {
      if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kGroupEntryArea);
    });
    column->addWidget(bar);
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
class GroupDirectoryFallback : public QWidget {
 public:
  GroupDirectoryFallback(foundation::ProviderContainer& container, qint64 groupId,
                         GroupDetailEntryScreen* entry, QWidget* parent)
      : QWidget(parent), scope_(container, this) {
    setObjectName(u"group-detail-directory-fallback"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<GroupDirectoryFallback> self(this);
    QPointer<GroupDetailEntryScreen> owner(entry);
    scope_.watch(groupDirectoryCardProvider(groupId), [self, owner, groupId](const auto& value) {
      if (!self || !owner) return;
      foundation::ProviderContainer& c = self->scope_.container();
      if (const auto* card = value.valueOrNull()) {
        self->setContent(
            groupEntryPublicPage(c, owner, std::make_shared<const api::GroupPublicCard>(*card), self),
            GroupDetailEntryScreen::Shown::publicCard);
      } else if (value.hasError() && !value.isLoading()) {
        self->setContent(new GroupEntryErrorPage(c, groupId, self), GroupDetailEntryScreen::Shown::error);
      } else {
        self->setContent(groupEntryLoading(self), GroupDetailEntryScreen::Shown::loading);
      }
    });
  }

  GroupDetailEntryScreen::Shown shown() const { return shown_; }
  QWidget* content() const { return content_; }

 private:
  void setContent(QWidget* content, GroupDetailEntryScreen::Shown shown) {
    if (content_) {
      content_->hide();
      content_->deleteLater();
    }
    content_ = content;
    shown_ = shown;
    layout()->addWidget(content);
    content->show();
  }

  foundation::ConsumerScope scope_;
  QWidget* content_ = nullptr;
  GroupDetailEntryScreen::Shown shown_ = GroupDetailEntryScreen::Shown::loading;
};

GroupDetailEntryScreen::GroupDetailEntryScreen(foundation::ProviderContainer& container, qint64 groupId,
                                               std::shared_ptr<const api::GroupPublicCard> card,
                                               QWidget* parent)
    : QWidget(parent), scope_(container, this), groupId_(groupId), card_(std::move(card)) {
  setObjectName(u"group-detail-entry"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (entryShowsPublicCard(card_.get())) {
    showContent(Shown::publicCard, groupEntryPublicPage(container, this, card_, this));
    return;
  }
  QPointer<GroupDetailEntryScreen> self(this);
  scope_.watch(groupByIdProvider(groupId_), [self](const auto& value) {
    if (!self) return;
    foundation::ProviderContainer& c = self->scope_.container();
    if (const auto* group = value.valueOrNull()) {
      std::optional<bool> leader;
      if (self->card_) leader = self->card_->viewerIsLeader;
      self->showContent(Shown::group, new GroupDetailScreen(c, groupEntryGroupPtr(*group), leader, self));
    } else if (value.hasError() && !value.isLoading()) {
      if (self->card_) {
        self->showContent(Shown::error, new GroupEntryErrorPage(c, self->groupId_, self));
      } else {
        self->fallback_ = new GroupDirectoryFallback(c, self->groupId_, self, self);
        self->showContent(Shown::error, self->fallback_);
      }
    } else {
      self->showContent(Shown::loading, groupEntryLoading(self));
    }
  });
}

GroupDetailEntryScreen::~GroupDetailEntryScreen() = default;

GroupDetailEntryScreen::Shown GroupDetailEntryScreen::shown() const {
  if (fallback_ && content_ == fallback_) return fallback_->shown();
  return shown_;
}

QWidget* GroupDetailEntryScreen::content() const {
  if (fallback_ && content_ == fallback_) return fallback_->content();
  return content_;
}

void GroupDetailEntryScreen::showContent(Shown shown, QWidget* content) {
  if (content_ && content_ != content) {
    if (content_ == fallback_) fallback_ = nullptr;
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  shown_ = shown;
  layout()->addWidget(content);
  content->show();
}

void GroupDetailEntryScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

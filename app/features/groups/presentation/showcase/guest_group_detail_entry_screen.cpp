#include "app/features/groups/presentation/showcase/guest_group_detail_entry_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/teams/panes/team_state_pages.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/guests/guest_groups_providers.h"
#include "app/features/groups/presentation/showcase/guest_groups_rules.h"
#include "app/l10n/groups_showcase_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kEntryArea = u"[GuestGroupDetail]"_s;

}  // namespace

GuestGroupDetailEntryScreen::GuestGroupDetailEntryScreen(foundation::ProviderContainer& container,
                                                         QString slug, qint64 groupId,
                                                         std::shared_ptr<const api::GroupPublicCard> card,
                                                         QWidget* parent)
    : TeamStatesView(parent, true), scope_(container, this), slug_(std::move(slug)), groupId_(groupId) {
  setObjectName(u"guest-group-detail-entry"_s);
  if (card) {
    showPage(Shown::card, cardPage(std::move(card)));
    return;
  }
  QPointer<GuestGroupDetailEntryScreen> self(this);
  scope_.watch(
      guestGroupsProvider(slug_), [self](const foundation::AsyncValue<QList<api::GroupPublicCard>>& v) {
        if (!self) return;
        if (v.isLoading() || (!v.hasValue() && !v.hasError())) {
          self->showPage(Shown::loading, teamDetailLoadingPage(u"guest-group-detail"_s, self));
        } else if (v.hasError()) {
          self->showPage(Shown::error, self->errorPage());
        } else if (auto found = guestGroupCardById(*v.valueOrNull(), self->groupId_)) {
          self->showPage(Shown::card,
                         self->cardPage(std::make_shared<const api::GroupPublicCard>(std::move(*found))));
        } else {
          self->showPage(Shown::notFound, self->notFoundPage());
        }
      });
}

void GuestGroupDetailEntryScreen::back() {
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::guestGroupsPath(slug_)),
                    kEntryArea);
}

QWidget* GuestGroupDetailEntryScreen::cardPage(std::shared_ptr<const api::GroupPublicCard> card) {
  QPointer<GuestGroupDetailEntryScreen> self(this);
  const GroupPublicFacts facts = groupPublicFacts(*card, this);
  const QString location = AppRoutes::groupJoinRequestPath(slug_, card->id);
  auto join = [self, card, location] {
    if (!self) return;
    foundation::spawn(self->scope_.container().read(appRouterProvider)->push(location, std::any(card)),
                      kEntryArea);
  };
  return new GroupPublicDetailScreen(
      scope_.container(), std::move(card),
      [self] {
        if (self) self->back();
      },
      std::move(join), facts, this);
}

namespace {

// The bare top bar of the missing and failed pages, whose back is the entry's.
QWidget* bareBar(QWidget* page, std::function<void()> onBack) {
  auto* bar = new HalvorenAppBar(page);
  bar->topBar()->setTitle(QString());
  bar->topBar()->setOnBack(std::move(onBack));
  return bar;
}

}  // namespace

QWidget* GuestGroupDetailEntryScreen::notFoundPage() {
  QPointer<GuestGroupDetailEntryScreen> self(this);
  auto* page = new QWidget(this);
  page->setObjectName(u"guest-group-detail-not-found-page"_s);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bareBar(page, [self] {
    if (self) self->back();
  }));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 16, 16, 24);
  body->setSpacing(16);
  const GroupsShowcaseStrings s = GroupsShowcaseStrings::of(this);
  auto* text = new KitLabel(
      s.groupsShowcaseNotFound(), TextStyles::body,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, page);
  text->setObjectName(u"guest-group-detail-not-found"_s);
  text->setAlignment(Qt::AlignCenter);
  text->setMaxLines(0);
  auto* button = new SecondaryButton(s.groupsShowcaseBackToGroups(), page);
  button->setObjectName(u"guest-group-detail-back"_s);
  button->setMaximumWidth(320);
  const QString groups = AppRoutes::guestGroupsPath(slug_);
  button->setOnPressed([self, groups] {
    if (self) self->scope_.container().read(appRouterProvider)->go(groups);
  });
  body->addStretch(1);
  body->addWidget(text);
  body->addWidget(button, 0, Qt::AlignHCenter);
  body->addStretch(1);
  column->addLayout(body, 1);
  return page;
}

QWidget* GuestGroupDetailEntryScreen::errorPage() {
  QPointer<GuestGroupDetailEntryScreen> self(this);
  auto* page = new QWidget(this);
  page->setObjectName(u"guest-group-detail-error-page"_s);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bareBar(page, [self] {
    if (self) self->back();
  }));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(16, 16, 16, 24);
  body->setSpacing(12);
  const GroupsShowcaseStrings s = GroupsShowcaseStrings::of(this);
  auto* title = new KitLabel(
      s.groupsShowcaseLoadFailed(), TextStyle{20, QFont::DemiBold},
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, page);
  title->setObjectName(u"guest-group-detail-error"_s);
  title->setAlignment(Qt::AlignCenter);
  title->setMaxLines(2);
  auto* retry = new SecondaryButton(s.groupsShowcaseRetry(), page);
  retry->setObjectName(u"guest-group-detail-retry"_s);
  retry->setMaximumWidth(320);
  retry->setOnPressed([self] {
    if (self) self->scope_.container().invalidate(guestGroupsProvider(self->slug_));
  });
  body->addStretch(1);
  body->addWidget(title);
  body->addWidget(retry, 0, Qt::AlignHCenter);
  body->addStretch(1);
  column->addLayout(body, 1);
  return page;
}

}  // namespace halvoren

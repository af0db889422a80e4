#include "app/features/church/presentation/page/church_tab_banners.h"

#include "app/core/realtime/realtime_providers.h"
#include "app/core/ui/banners/realtime_health_banner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/church/presentation/rows/showcase_links.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/giving/application/dismissed_subscription_banner.h"
#include "app/l10n/church_page_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

bool showsSubscriptionBanner(const SubscriptionBanner& banner, bool canOpenAdmin, bool dismissed) {
  if (dismissed) return false;
  switch (banner.audience) {
    case SubscriptionBannerAudience::all:
      return true;
    case SubscriptionBannerAudience::admins:
      return canOpenAdmin;
    case SubscriptionBannerAudience::none:
      return false;
  }
  return false;
}

ChurchTabBanners::ChurchTabBanners(foundation::ProviderContainer& container, QString slug, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)) {
  setObjectName(u"church-tab-banners"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  QPointer<ChurchTabBanners> self(this);
  // The slots first: the banners rebuilt below go between them.
  const auto follow = [self] {
    if (self) self->followSlots();
  };
  for (auto [slot, builder] : {std::pair{&notifications_, &churchNotificationsBannerBuilderProvider},
                               std::pair{&update_, &churchUpdateBannerBuilderProvider},
                               std::pair{&keyEvent_, &churchKeyEventBannerBuilderProvider},
                               std::pair{&invite_, &churchInviteBannerBuilderProvider}}) {
    *slot = scope_.read(*builder)(container, follow, this);
    if (*slot) layout->addWidget(*slot);
  }
  scope_.watch(realtimeHealthProvider, [self](const RealtimeHealth& health) {
    if (!self) return;
    self->health_ = health;
    self->render();
  });
  scope_.watch(canOpenSubscriptionAdminProvider, [self](bool can) {
    if (!self) return;
    self->canOpenAdmin_ = can;
    self->render();
  });
  scope_.watch(dismissedSubscriptionBannerProvider, [self](const QSet<QString>& dismissed) {
    if (!self) return;
    self->dismissed_ = dismissed;
    self->render();
  });
  scope_.watch(subscriptionBannerProvider(slug_),
               [self](const foundation::AsyncValue<std::optional<SubscriptionBanner>>& banner) {
                 if (!self) return;
                 self->banner_ = banner;
                 self->render();
               });
  followSlots();
}

bool ChurchTabBanners::isEmpty() const { return shownBanners().isEmpty(); }

QList<QWidget*> ChurchTabBanners::shownBanners() const {
  QList<QWidget*> shown;
  const QLayout* column = layout();
  for (int i = 0; i < column->count(); ++i) {
    QWidget* w = column->itemAt(i)->widget();
    if (w && !w->isHidden()) shown.append(w);
  }
  return shown;
}

int ChurchTabBanners::indexBefore(QWidget* nextSlot) const {
  auto* column = static_cast<QVBoxLayout*>(layout());
  return nextSlot ? column->indexOf(nextSlot) : column->count();
}

void ChurchTabBanners::followSlots() { setVisible(!isEmpty()); }

void ChurchTabBanners::render() {
  const bool down = std::holds_alternative<RealtimeDown>(health_);
  const bool late = down || std::holds_alternative<RealtimeDegraded>(health_);
  // The connection's banner stays while it says the same: a reader speaks it each time it shows.
  auto* kept = static_cast<RealtimeHealthBanner*>(realtime_);
  const bool keepRealtime = kept && late && kept->down() == down;
  for (QWidget** slot : {&realtime_, &subscription_}) {
    if (!*slot || (slot == &realtime_ && keepRealtime)) continue;
    (*slot)->hide();
    (*slot)->deleteLater();
    *slot = nullptr;
  }
  auto* column = static_cast<QVBoxLayout*>(layout());
  if (late && !keepRealtime) {
    realtime_ = new RealtimeHealthBanner(down, this);
    realtime_->setObjectName(u"church-tab-realtime-banner"_s);
    QWidget* next = notifications_ ? notifications_ : update_ ? update_ : keyEvent_ ? keyEvent_ : invite_;
    column->insertWidget(indexBefore(next), realtime_);
  }
  const std::optional<SubscriptionBanner>* loaded = banner_.hasError() ? nullptr : banner_.valueOrNull();
  if (loaded && *loaded) {
    const SubscriptionBanner& banner = **loaded;
    const QString key = banner.dismissKey(slug_);
    if (showsSubscriptionBanner(banner, canOpenAdmin_, dismissed_.contains(key))) {
      QPointer<ChurchTabBanners> self(this);
      foundation::ProviderContainer* c = &scope_.container();
      const auto opener = [self, c](QString link) {
        return [self, c, link] {
          if (!self) return;
          if (!openShowcaseLink(*c, link))
            showAppToast(self, ChurchPageStrings::of(self).churchPageLinkOpenFailed(),
                         {.kind = FeedbackKind::error});
        };
      };
      std::function<void()> onPay;
      if (banner.payUrl) onPay = opener(*banner.payUrl);
      std::function<void()> onAdmin;
      if (canOpenAdmin_ && banner.adminUrl) onAdmin = opener(*banner.adminUrl);
      subscription_ = scope_.read(churchSubscriptionCardBuilderProvider)(
          banner, [c, key] { c->read(dismissedSubscriptionBannerProvider.notifier())->dismiss(key); },
          std::move(onPay), std::move(onAdmin), this);
      subscription_->setObjectName(u"church-tab-subscription-banner"_s);
      column->insertWidget(indexBefore(update_ ? update_ : keyEvent_ ? keyEvent_ : invite_), subscription_);
    }
  }
  followSlots();
}

}  // namespace halvoren

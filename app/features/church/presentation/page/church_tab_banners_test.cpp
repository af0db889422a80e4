// The church tab's banners: each shows only while it applies, and whichever of them show stand in one order
// (connection, notifications off, subscription, a newer version, the key event, a pending invite); with none
// the header takes no room, and a slot that hides or shows later moves nothing else out of place.
#include "app/features/church/presentation/page/church_tab_banners.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/ui/testing/screen_fixture_testing.h"
#include "app/features/church/presentation/page/church_page_slots.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/giving/application/dismissed_subscription_banner.h"

#include "foundation/di/clock_provider.h"

#include <QtCore/QHash>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ChurchTabBannersTest : public testing::ScreenFixture {
 protected:
  // A slot that shows while the test says so, as the real ones follow their own conditions.
  struct FakeSlot {
    QWidget* widget = nullptr;
    std::function<void()> onChanged;
  };

  void open(bool realtimeDown, bool subscription, const QSet<QString>& shownSlots) {
    slots_.clear();
    subscription_ = subscription;
    auto* self = this;
    std::vector<foundation::Override> o;
    o.push_back(foundation::clockProvider.overrideWithValue(sharedClock()));
    o.push_back(subscriptionBannerProvider.overrideWith(
        [self](foundation::Ref, QString) { return self->loadBanner(); }));
    o.push_back(canOpenSubscriptionAdminProvider.overrideWithValue(false));
    o.push_back(churchSubscriptionCardBuilderProvider.overrideWithValue(ChurchSubscriptionCardBuilder(
        [](const SubscriptionBanner&, std::function<void()>, std::function<void()>, std::function<void()>,
           QWidget* parent) -> QWidget* { return new QWidget(parent); })));
    for (const auto& [provider, name] :
         {std::pair{&churchNotificationsBannerBuilderProvider, u"notifications"_s},
          std::pair{&churchUpdateBannerBuilderProvider, u"update"_s},
          std::pair{&churchKeyEventBannerBuilderProvider, u"key-event"_s},
          std::pair{&churchInviteBannerBuilderProvider, u"invite"_s}}) {
      const bool shown = shownSlots.contains(name);
      o.push_back(provider->overrideWithValue(ChurchBannerSlotBuilder(
          [self, name, shown](foundation::ProviderContainer&, std::function<void()> onChanged,
                              QWidget* parent) -> QWidget* {
            auto* slot = new QWidget(parent);
            slot->setObjectName(name);
            slot->setMinimumHeight(40);
            slot->setVisible(shown);
            self->slots_.insert(name, FakeSlot{slot, std::move(onChanged)});
            return slot;
          })));
    }
    start(std::move(o));
    if (realtimeDown) {
      container_->read(realtimeHealthProvider.notifier())
          ->socketState(CentrifugoConnectionState::disconnected);
      clock_.advance(45s);
    }
    banners_ = place(new ChurchTabBanners(*container_, u"grace"_s));
  }
  QCoro::Task<std::optional<SubscriptionBanner>> loadBanner() {
    if (!subscription_) co_return std::nullopt;
    SubscriptionBanner banner;
    banner.audience = SubscriptionBannerAudience::all;
    banner.title = u"Trial ends"_s;
    co_return banner;
  }
  // The names of what shows, top to bottom, as the user sees them stacked.
  QStringList order() const {
    QList<QWidget*> shown = banners_->shownBanners();
    std::sort(shown.begin(), shown.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QStringList names;
    for (QWidget* w : shown) {
      const QString name = w->objectName();
      names.append(name == u"church-tab-realtime-banner"_s       ? u"connection"_s
                   : name == u"church-tab-subscription-banner"_s ? u"subscription"_s
                                                                 : name);
    }
    return names;
  }
  void toggle(const QString& slot, bool shown) {
    FakeSlot& s = slots_[slot];
    s.widget->setVisible(shown);
    s.onChanged();
    settle();
  }

  QHash<QString, FakeSlot> slots_;
  bool subscription_ = false;
  ChurchTabBanners* banners_ = nullptr;
};

TEST_F(ChurchTabBannersTest, WhicheverBannersShowStandInTheirOrder) {
  const QSet<QString> allSlots = {u"notifications"_s, u"update"_s, u"key-event"_s, u"invite"_s};
  struct Case {
    const char* what;
    bool realtimeDown;
    bool subscription;
    QSet<QString> shownSlots;
    QStringList order;
  };
  const Case cases[] = {
      {"every banner",
       true,
       true,
       allSlots,
       {u"connection"_s, u"notifications"_s, u"subscription"_s, u"update"_s, u"key-event"_s, u"invite"_s}},
      {"the connection first and the invite last",
       true,
       false,
       {u"invite"_s},
       {u"connection"_s, u"invite"_s}},
      {"the subscription between notifications and the update",
       false,
       true,
       {u"notifications"_s, u"update"_s},
       {u"notifications"_s, u"subscription"_s, u"update"_s}},
      {"the update before the key event",
       false,
       false,
       {u"key-event"_s, u"update"_s},
       {u"update"_s, u"key-event"_s}},
      {"none", false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.realtimeDown, c.subscription, c.shownSlots);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(banners_->isEmpty(), c.order.isEmpty()) << "no banner, no header";
  }
}

// The connection's banner is not spoken again when the banners beside it change (here the subscription's is
// dismissed): it stays as it was.
TEST_F(ChurchTabBannersTest, TheConnectionBannerIsNotSpokenAgainWhenOthersChange) {
  open(true, true, {});
  ASSERT_EQ(order(), (QStringList{u"connection"_s, u"subscription"_s}));
  window_->show();
  settle();
  QWidget* connection = banners_->realtimeBanner();
  testing::AccessibleEventRecorder heard;
  container_->read(dismissedSubscriptionBannerProvider.notifier())->dismiss(u"another-banner"_s);
  settle();
  EXPECT_EQ(banners_->realtimeBanner(), connection) << "made again, to be spoken again as it shows";
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList());
}

TEST_F(ChurchTabBannersTest, ASlotThatShowsLaterTakesItsPlaceAndTheHeaderFollows) {
  open(false, true, {});
  EXPECT_EQ(order(), QStringList{u"subscription"_s});
  toggle(u"invite"_s, true);
  toggle(u"notifications"_s, true);
  EXPECT_EQ(order(), (QStringList{u"notifications"_s, u"subscription"_s, u"invite"_s}));

  open(false, false, {u"update"_s});
  ASSERT_TRUE(banners_->isVisible());
  toggle(u"update"_s, false);
  EXPECT_FALSE(banners_->isVisible()) << "the last banner gone, the header goes";
  toggle(u"key-event"_s, true);
  EXPECT_TRUE(banners_->isVisible());
  EXPECT_EQ(order(), QStringList{u"key-event"_s});
}

}  // namespace
}  // namespace halvoren

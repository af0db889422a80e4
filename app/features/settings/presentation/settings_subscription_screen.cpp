#include "app/features/settings/presentation/settings_subscription_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/utils/external_links.h"
#include "app/features/giving/application/billing_providers.h"
#include "app/features/settings/presentation/settings_account_screens.h"
#include "app/features/settings/presentation/subscription_banner_slot.h"
#include "app/l10n/settings_account_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSubscriptionArea = u"[Subscription]"_s;
constexpr int kSubscriptionColumnWidth = 560;

}  // namespace

bool openSubscriptionLink(ExternalLinks& links, const QString& address) {
  return links.openServerLink(QUrl(address.trimmed(), QUrl::StrictMode));
}

SettingsSubscriptionScreen::SettingsSubscriptionScreen(foundation::ProviderContainer& container,
                                                       QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-subscription-screen"_s);
  QPointer<SettingsSubscriptionScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(SettingsAccountStrings::of(this).settingsSubscriptionTitle());
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kSubscriptionArea);
  });
  body_ = new RebuiltScrollPage(
      {.maxWidth = kSubscriptionColumnWidth, .margins = {16, 16, 16, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(currentWorkspaceSlugProvider, [self](const auto&) {
    if (self) self->render();
  });
  scope_.watch(canOpenSubscriptionAdminProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void SettingsSubscriptionScreen::follow(const QString& slug) {
  if (followedSlug_ == slug) return;
  followedSlug_ = slug;
  QPointer<SettingsSubscriptionScreen> self(this);
  banner_ = scope_.container().listen(
      subscriptionBannerProvider(slug),
      [self](const auto&, const auto&) {
        if (self) self->render();
      },
      false);
}

void SettingsSubscriptionScreen::render() {
  const SettingsAccountStrings s = SettingsAccountStrings::of(this);
  const foundation::AsyncValue<QString> slug = scope_.read(currentWorkspaceSlugProvider);
  const auto centred = [&](const QString& key, QWidget* widget) {
    widget->setObjectName(key);
    const ScrollPage page = body_->begin(true);
    widget->setParent(page.column);
    page.layout->addWidget(widget, 0, Qt::AlignHCenter);
    body_->end();
  };
  if (slug.isLoading() && !slug.hasValue()) {
    auto* spinner = new Spinner;
    spinner->setFixedSize(28, 28);
    centred(u"settings-subscription-loading"_s, spinner);
    return;
  }
  std::optional<SubscriptionBanner> banner;
  if (const QString* known = slug.valueOrNull(); known && !slug.hasError()) {
    follow(*known);
    const foundation::AsyncValue<std::optional<SubscriptionBanner>> value =
        scope_.read(subscriptionBannerProvider(*known));
    if (const std::optional<SubscriptionBanner>* loaded = value.valueOrNull()) banner = *loaded;
  }
  if (!banner) {
    auto* text = new KitLabel(s.settingsSubscriptionUnavailable(), TextStyles::callout,
                              [](const QWidget* w) { return kitColors(w).labelSecondary; });
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(0);
    centred(u"settings-subscription-empty"_s, text);
    return;
  }
  QPointer<SettingsSubscriptionScreen> self(this);
  std::function<void()> onPay;
  if (banner->payUrl) {
    onPay = [self, url = *banner->payUrl] {
      if (self) self->open(url);
    };
  }
  std::function<void()> onAdmin;
  if (banner->adminUrl && scope_.read(canOpenSubscriptionAdminProvider)) {
    onAdmin = [self, url = *banner->adminUrl] {
      if (self) self->open(url);
    };
  }
  const ScrollPage page = body_->begin(false);
  const SubscriptionBannerBodyBuilder body = scope_.read(subscriptionBannerBodyBuilderProvider);
  page.layout->addWidget(body(*banner, std::move(onPay), std::move(onAdmin), page.column));
  page.layout->addStretch(1);
  body_->end();
}

void SettingsSubscriptionScreen::open(const QString& address) {
  const SettingsAccountLinks links = scope_.read(settingsAccountLinksProvider);
  if (links.links && openSubscriptionLink(*links.links, address)) return;
  showAppToast(this, SettingsAccountStrings::of(this).settingsSubscriptionLinkFailed(),
               {.kind = FeedbackKind::error});
}

const foundation::Provider<SubscriptionBannerBodyBuilder> subscriptionBannerBodyBuilderProvider =
    foundation::Provider<SubscriptionBannerBodyBuilder>::mustOverride(
        u"subscriptionBannerBodyBuilderProvider"_s,
        u"subscriptionBannerBodyBuilderProvider must be overridden with giving's banner body"_s);

}  // namespace halvoren

#include "app/market/market_screen.h"

#include "app/core/deeplink/after_next_frame.h"
#include "app/core/deeplink/pending_auth_return.h"
#include "app/core/deeplink/pending_church_join.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/onboarding/application/church_link_sheet.h"
#include "app/l10n/landing_strings.h"
#include "app/l10n/splash_strings.h"
#include "app/market/secondary_door_button.h"
#include "app/splash/halvoren_mark.h"
#include "app/splash/signed_out_notice.h"
#include "app/splash/splash_backdrop.h"
#include "app/splash/splash_colors.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[Market]");
constexpr char32_t kLinkIcon = 0xE2E2;
constexpr char32_t kReturnIcon = 0xECEA;
constexpr int kLogoSize = 96;
constexpr double kLogoRadius = 22;
constexpr double kLogoMarkShare = 0.86;
constexpr int kPadding = 24;
constexpr double kTaglineOpacityOnNight = 0.8;
constexpr TextStyle kTitleStyle{28, QFont::Bold};
constexpr TextStyle kTaglineStyle{17, QFont::Normal};
constexpr TextStyle kCreateSpaceStyle{13, QFont::Normal};

// The brand logo: the finished mark on a rounded tile of the night backdrop, legible on light and dark pages.
class BrandLogo : public QWidget {
 public:
  explicit BrandLogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("welcome-logo"));
    setFixedSize(kLogoSize, kLogoSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setClipPath(roundedRect(box, kLogoRadius));
    SplashBackdrop::paintBackdrop(painter, box);
    const double side = box.width() * kLogoMarkShare;
    paintHalvorenMark(painter, QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side),
                      1.0);
  }
};

}  // namespace

MarketScreen::MarketScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(QStringLiteral("market-screen"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  clock_ = scope_.read(foundation::clockProvider);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  QScrollArea* scroll = makeTransparentScrollArea(this);
  outer->addWidget(scroll);

  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  row->addStretch(0);
  auto* columnBox = new QWidget(content);
  columnBox->setMaximumWidth(kColumnMaxWidth);
  row->addWidget(columnBox, 1);
  row->addStretch(0);
  setScrollPageWidget(scroll, content);

  auto* column = new QVBoxLayout(columnBox);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  buildTexts(columnBox, column);
  buildDoors(columnBox, column);

  scope_.watch(
      lastVitrineProvider, [this](const foundation::AsyncValue<std::optional<VitrineMemory>>& value) {
        // Loading or failed reads count as no church at all.
        lastChurch_ =
            value.kind() == foundation::AsyncValue<std::optional<VitrineMemory>>::Kind::Data && value.value()
                ? *value.value()
                : std::nullopt;
        retranslate();
      });
  retranslate();
  applyLook();
  firstFrame_ = afterNextFrame(*clock_, [this] { showSignedOutNotice(this, scope_.container()); });
}

// The logo, the title and the tagline.
void MarketScreen::buildTexts(QWidget* columnBox, QVBoxLayout* column) {
  column->addStretch(2);
  column->addWidget(new BrandLogo(columnBox), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  title_ = new KitLabel(
      QString(), kTitleStyle,
      [this](const QWidget*) { return tabletLook_ ? SplashColors::ivory() : kitColors(this).labelPrimary; },
      columnBox);
  title_->setObjectName(QStringLiteral("welcome-title"));
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  column->addWidget(title_);
  column->addSpacing(8);
  tagline_ = new KitLabel(
      QString(), kTaglineStyle,
      [this](const QWidget*) {
        return tabletLook_ ? withOpacity(SplashColors::ivory(), kTaglineOpacityOnNight)
                           : kitColors(this).labelSecondary;
      },
      columnBox);
  tagline_->setObjectName(QStringLiteral("welcome-tagline"));
  tagline_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  tagline_->setMaxLines(6);
  column->addWidget(tagline_);
  column->addStretch(3);
}

// Sign in, the church link, the way back to the last church and "create a space".
void MarketScreen::buildDoors(QWidget* columnBox, QVBoxLayout* column) {
  signIn_ = new PrimaryButton(QString(), columnBox);
  signIn_->setObjectName(QStringLiteral("welcome-sign-in"));
  signIn_->setOnPressed([this] { signIn(); });
  column->addWidget(signIn_);
  column->addSpacing(10);
  churchLink_ = new SecondaryDoorButton(kLinkIcon, QString(), columnBox);
  churchLink_->setObjectName(QStringLiteral("welcome-church-link"));
  if (scope_.read(churchLinkSheetProvider)) churchLink_->setOnTap([this] { openChurchLink(); });
  column->addWidget(churchLink_);
  returnGap_ = new QWidget(columnBox);
  returnGap_->setFixedHeight(10);
  column->addWidget(returnGap_);
  returnChurch_ = new SecondaryDoorButton(kReturnIcon, QString(), columnBox);
  returnChurch_->setObjectName(QStringLiteral("welcome-return-church"));
  returnChurch_->setOnTap([this] { returnToChurch(); });
  column->addWidget(returnChurch_);
  column->addSpacing(12);
  createSpace_ = new KitTextButton(columnBox);
  createSpace_->setObjectName(QStringLiteral("welcome-create-space"));
  createSpace_->setStyle(kCreateSpaceStyle, [this](const QWidget*) {
    return tabletLook_ ? SplashColors::gold() : colors(this).accent;
  });
  createSpace_->setOnTap([this] { createSpace(); });
  column->addWidget(createSpace_, 0, Qt::AlignHCenter);
}

MarketScreen::~MarketScreen() {
  firstFrame_.cancel();
  lifetime_.end();
}

void MarketScreen::push(const QString& location) {
  auto router = scope_.read(appRouterProvider);
  foundation::spawn(router->push(location), kArea);
}

void MarketScreen::signIn() {
  auto join = scope_.read(pendingChurchJoinProvider.notifier());
  if (!lastChurch_) {
    join->clear();
  } else {
    // After sign-in the user lands on the church they came from, and the join steps know which one it was.
    join->setState(PendingChurchJoinRequest{std::nullopt, lastChurch_->name, lastChurch_->slug});
    scope_.read(pendingAuthReturnProvider.notifier())
        ->setState(AppRoutes::churchVitrinePath(lastChurch_->slug));
  }
  push(QStringLiteral("/auth/phone"));
}

void MarketScreen::openChurchLink() { foundation::spawn(runChurchLinkSheet(), kArea); }

QCoro::Task<> MarketScreen::runChurchLinkSheet() {
  auto alive = lifetime_.token();
  const ChurchLinkSheetOpener open = scope_.read(churchLinkSheetProvider);
  if (!open) co_return;
  const std::optional<QString> location = co_await open(this);
  if (!alive || !location) co_return;
  push(*location);
}

void MarketScreen::returnToChurch() {
  if (lastChurch_) push(AppRoutes::churchVitrinePath(lastChurch_->slug));
}

void MarketScreen::createSpace() {
  scope_.read(pendingChurchJoinProvider.notifier())->clear();
  push(QStringLiteral("/onboarding/create-space-info"));
}

void MarketScreen::retranslate() {
  const auto l10n = LandingStrings::of(this);
  title_->setText(SplashStrings::of(this).brandTitle());
  tagline_->setText(l10n.landingTagline());
  signIn_->setLabel(l10n.landingSignIn());
  churchLink_->setLabel(l10n.landingChurchLink());
  createSpace_->setText(l10n.landingCreateSpace());
  returnGap_->setVisible(lastChurch_.has_value());
  returnChurch_->setVisible(lastChurch_.has_value());
  if (lastChurch_) returnChurch_->setLabel(l10n.landingReturnToChurch(lastChurch_->name));
}

void MarketScreen::applyLook() {
  const bool tablet = isTabletLayout(this);
  if (tablet == tabletLook_) return;
  tabletLook_ = tablet;
  update();
  for (QWidget* w : {static_cast<QWidget*>(title_), static_cast<QWidget*>(tagline_),
                     static_cast<QWidget*>(createSpace_)}) {
    w->update();
  }
}

void MarketScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (tabletLook_) {
    painter.fillRect(rect(), SplashColors::night());
    SplashBackdrop::paintBackdrop(painter, QRectF(rect()));
  } else {
    painter.fillRect(rect(), colors(this).background);
  }
}

void MarketScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyLook();
}

void MarketScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) retranslate();
  QWidget::changeEvent(event);
}

}  // namespace halvoren

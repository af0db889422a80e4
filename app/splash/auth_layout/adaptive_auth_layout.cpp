#include "app/splash/auth_layout/adaptive_auth_layout.h"

#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/kit_strings.h"
#include "app/splash/auth_layout/auth_brand_hero.h"
#include "app/splash/splash_backdrop.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kCardRadius = 24;
constexpr int kInsetSide = 24;
constexpr int kInsetTop = 16;
constexpr int kInsetBottom = 24;
constexpr int kTopRowGap = 8;
constexpr int kBackIconSize = 18;
constexpr int kBackTapSize = 40;
constexpr char32_t kArrowLeft = 0xE058;
// Landscape splits the width 5 : 6 between hero and card; portrait splits the height 3 : 7.
constexpr int kHeroParts = 5;
constexpr int kCardParts = 6;
constexpr int kTopParts = 3;
constexpr int kBottomParts = 7;

// The card's back arrow: a bare icon in the primary text colour with the kit's "Back" tooltip.
class CardBackButton : public TapTarget {
 public:
  explicit CardBackButton(QWidget* parent) : TapTarget(parent) {
    setObjectName(QStringLiteral("auth-layout-back"));
    setFixedSize(kBackTapSize, kBackTapSize);
    setCursor(Qt::PointingHandCursor);
    retranslate();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    paintInk(painter, pillPath(box));
    paintIcon(painter, box, kArrowLeft, kBackIconSize, colors(this).textPrimary);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) retranslate();
    TapTarget::changeEvent(event);
  }

 private:
  void retranslate() {
    const QString label = KitStrings::of(this).kitBack();
    setToolTip(label);
    setAccessibleName(label);
  }
};

// The rounded surface of the form; clips the scrolling column to its corners.
class FormCard : public QWidget {
 public:
  explicit FormCard(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("auth-form-card")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(QRectF(rect()), kCardRadius), colors(this).background);
  }
};

}  // namespace

bool usesAdaptiveAuthLayout(QSizeF windowSize) { return isTabletLayout(windowSize); }

AdaptiveAuthLayout::AdaptiveAuthLayout(QWidget* child, AdaptiveAuthLayoutOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), child_(child) {
  setObjectName(QStringLiteral("adaptive-auth-layout"));
  stage_ = new QWidget;
  stage_->setObjectName(QStringLiteral("auth-layout-stage"));
  backdrop_ = new SplashBackdrop(stage_, this);

  hero_ = new AuthBrandHero(false, stage_);
  card_ = new FormCard(stage_);
  scroll_ = makeTransparentScrollArea(card_);
  scroll_->setObjectName(QStringLiteral("auth-form-scroll"));

  column_ = new QWidget;
  column_->setObjectName(QStringLiteral("auth-form-column"));
  auto* column = new QVBoxLayout(column_);
  column->setContentsMargins(kInsetSide, kInsetTop, kInsetSide, kInsetBottom);
  column->setSpacing(0);
  if (options_.onBack || options_.trailing) {
    auto* topRow = new QHBoxLayout;
    topRow->setContentsMargins(0, 0, 0, 0);
    topRow->setSpacing(0);
    if (options_.onBack) {
      auto* back = new CardBackButton(column_);
      // The back action may destroy this layout, so nothing of it is touched after the call.
      back->setOnTap([onBack = options_.onBack] { onBack(); });
      topRow->addWidget(back, 0, Qt::AlignVCenter);
    }
    topRow->addStretch(1);
    if (options_.trailing) topRow->addWidget(options_.trailing, 0, Qt::AlignVCenter);
    column->addLayout(topRow);
    column->addSpacing(kTopRowGap);
  }
  if (child_) column->addWidget(child_);
  column->addStretch(1);
  setScrollPageWidget(scroll_, column_);
  column_->installEventFilter(this);
  if (child_) child_->installEventFilter(this);
}

int AdaptiveAuthLayout::cardContentHeight(int cardWidth) const {
  QLayout* layout = column_->layout();
  if (layout->hasHeightForWidth()) return layout->totalHeightForWidth(cardWidth);
  return layout->totalSizeHint().height();
}

void AdaptiveAuthLayout::relayout() {
  if (relayingOut_) return;
  relayingOut_ = true;
  backdrop_->setGeometry(rect());
  const int w = width();
  const int h = height();
  const bool landscape = isLandscape();
  hero_->setCompact(!landscape);

  QRect heroArea;
  QRect cardArea;
  if (landscape) {
    const int heroWidth = w * kHeroParts / (kHeroParts + kCardParts);
    heroArea = QRect(0, 0, heroWidth, h);
    cardArea = QRect(heroWidth, 0, w - heroWidth, h);
  } else {
    const int heroHeight = h * kTopParts / (kTopParts + kBottomParts);
    heroArea = QRect(0, 0, w, heroHeight);
    cardArea = QRect(0, heroHeight, w, h - heroHeight);
  }

  const QSize heroSize = hero_->sizeHint().boundedTo(heroArea.size());
  const int heroX = heroArea.x() + (heroArea.width() - heroSize.width()) / 2;
  const int heroY = landscape ? heroArea.y() + (heroArea.height() - heroSize.height()) / 2
                              : heroArea.bottom() + 1 - heroSize.height();
  hero_->setGeometry(QRect(QPoint(heroX, heroY), heroSize));

  const QRect space = cardArea.adjusted(kCardMargin, kCardMargin, -kCardMargin, -kCardMargin);
  const int cardWidth = std::max(0, std::min(options_.formMaxWidth, space.width()));
  const int cardHeight = std::max(0, std::min(cardContentHeight(cardWidth), space.height()));
  const int cardX = space.x() + (space.width() - cardWidth) / 2;
  const int cardY = landscape ? space.y() + (space.height() - cardHeight) / 2 : space.y();
  card_->setGeometry(cardX, cardY, cardWidth, cardHeight);
  scroll_->setGeometry(card_->rect());
  relayingOut_ = false;
}

void AdaptiveAuthLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

bool AdaptiveAuthLayout::event(QEvent* event) {
  if (isRelayoutEvent(event)) relayout();
  return QWidget::event(event);
}

bool AdaptiveAuthLayout::eventFilter(QObject* watched, QEvent* event) {
  // The form grew or shrank (an error line appeared, a section opened): the card follows its height.
  if ((watched == column_ || watched == child_) && event->type() == QEvent::LayoutRequest) relayout();
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvoren

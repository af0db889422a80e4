#include "app/core/ui/toolbars/auth_top_bar.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"

#include <QtGui/QPainter>

#include <utility>

namespace halvoren {

namespace {
constexpr double kHeight = 54;
constexpr double kSide = 16;
constexpr double kButton = 44;
constexpr double kEndGap = 8;
constexpr double kSubtitleGap = 1;
}  // namespace

double authTopBarTitleInset(int endItems) {
  const int n = std::max(1, endItems);
  return n * kButton + kSide + (n - 1) * kEndGap;
}

AuthTopBar::AuthTopBar(QWidget* parent) : QWidget(parent) {
  // A screen's top row of controls: a resting banner lies below it, whichever screen places it.
  keepUncoveredByBanners(this);
  setFixedHeight(static_cast<int>(kHeight));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void AuthTopBar::adopt(QWidget*& slot, QWidget* widget) {
  if (widget == slot) return;
  // A page gives its bar a new button as what it shows changes (Share in place of Edit): the keyboard on the
  // old one stays in the slot, and no lookup or Tab walk meets the old one in the turn before it goes.
  RebuiltPart rebuilt({slot});
  slot = widget;
  if (slot) slot->setParent(this);
  relayout();
  // Given after the screen joined its window (an Edit once the member may manage what the page shows), the
  // button would be the window's last Tab stop.
  rebuilt.place(slot);
  rebuilt.handBack(slot);
  rebuilt.drop();
}

void AuthTopBar::setTitle(std::optional<QString> title) {
  title_ = std::move(title);
  setAccessibleName(title_.value_or(QString()));
  update();
}

void AuthTopBar::setSubtitle(std::optional<QString> subtitle) {
  subtitle_ = std::move(subtitle);
  update();
}

void AuthTopBar::setOnBack(std::function<void()> onBack) {
  if (!onBack) {
    RebuiltPart gone({std::exchange(back_, nullptr)});
    return;
  }
  const bool made = !back_;
  if (made) {
    back_ = new TopBarBackButton(this);
    back_->show();
  }
  back_->setOnTap(std::move(onBack));
  relayout();
  if (made) takeTabChainPlace(back_);
}

void AuthTopBar::setLeadingGlassButton(GlassIconButton* button) { adopt(leading_, button); }

void AuthTopBar::setTrailing(QWidget* trailing) { adopt(trailing_, trailing); }

void AuthTopBar::setEndIconButton(AuthTopBarIconButton* button) { adopt(endButton_, button); }

double AuthTopBar::titleInset() const {
  return authTopBarTitleInset((endButton_ ? 1 : 0) + (trailing_ ? 1 : 0));
}

void AuthTopBar::relayout() {
  const auto centreY = [this](const QWidget* w) { return (height() - w->height()) / 2; };
  if (leading_) leading_->move(static_cast<int>(kSide), centreY(leading_));
  if (back_) back_->move(static_cast<int>(kSide), centreY(back_));
  // The bar's buttons stand in the order they are read and walked by Tab, from its start to its end,
  // whichever was given first; the back button lies over the leading glass button when both are given.
  for (QWidget* part : {leading_, static_cast<QWidget*>(back_), endButton_, trailing_}) {
    if (part) part->raise();
  }
  double right = width() - kSide;
  if (trailing_) {
    const QSize hint = trailing_->sizeHint();
    trailing_->setGeometry(static_cast<int>(right - hint.width()), (height() - hint.height()) / 2,
                           hint.width(), hint.height());
    right -= hint.width() + kEndGap;
  }
  if (endButton_) endButton_->move(static_cast<int>(right - endButton_->width()), centreY(endButton_));
}

bool AuthTopBar::event(QEvent* event) {
  // A slot's contents changed after it was placed (a screen adds a button to its trailing row once its data
  // is known): the slot asks again for room, and the row is placed anew.
  if (event->type() == QEvent::LayoutRequest) relayout();
  return QWidget::event(event);
}

void AuthTopBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void AuthTopBar::paintEvent(QPaintEvent*) {
  if (!title_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto k = kitColors(this);
  const double inset = titleInset();
  const double w = std::max(0.0, width() - 2 * inset);
  const QFont titleFont = kitFont(this, TextStyles::title);
  const QFont subtitleFont = kitFont(this, TextStyles::footnote);
  const TextOptions oneLine{.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false};
  const double titleH = textHeight(*title_, titleFont, w, oneLine);
  const double subtitleH = subtitle_ ? textHeight(*subtitle_, subtitleFont, w, oneLine) + kSubtitleGap : 0;
  double y = (height() - titleH - subtitleH) / 2;
  drawText(p, QRectF(inset, y, w, titleH), *title_, titleFont, k.labelPrimary, oneLine);
  if (subtitle_) {
    y += titleH + kSubtitleGap;
    drawText(p, QRectF(inset, y, w, subtitleH), *subtitle_, subtitleFont, k.labelSecondary, oneLine);
  }
}

}  // namespace halvoren

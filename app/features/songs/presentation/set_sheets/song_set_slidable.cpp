#include "app/features/songs/presentation/set_sheets/song_set_slidable.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSlidableSwipeSlop = 8;

// One action of the pane: its colour, the glyph above the label.
class SlidableActionButton : public TapTarget {
 public:
  SlidableActionButton(SongSetSwipeAction action, QWidget* parent)
      : TapTarget(parent), action_(std::move(action)) {
    setAccessibleName(action_.label);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(rect());
    const QRectF box(rect());
    p.fillRect(box, action_.background ? action_.background(this) : colors(this).accent);
    QPainterPath shape;
    shape.addRect(box);
    paintInk(p, shape);
    const QColor fg = kitColors(this).onColor;
    const QFont font = kitFont(this, TextStyles::caption2Semibold);
    const double lineH = QFontMetricsF(font).height();
    const double total = 22 + 4 + lineH;
    const double top = (box.height() - total) / 2;
    paintIcon(p, QRectF(0, top, box.width(), 22), action_.glyph, 20, fg);
    drawText(p, QRectF(4, top + 26, std::max(0.0, box.width() - 8), lineH + 1), action_.label, font, fg,
             {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop});
  }

 private:
  SongSetSwipeAction action_;
};

}  // namespace

SongSetSlidable::SongSetSlidable(QWidget* content, QList<SongSetSwipeAction> actions, QString groupTag,
                                 QWidget* parent)
    : QWidget(parent), content_(content), actions_(std::move(actions)), groupTag_(std::move(groupTag)) {
  content_->setParent(this);
  for (int i = 0; i < actions_.size(); ++i) {
    auto* button = new SlidableActionButton(actions_[i], this);
    button->setObjectName(u"song-set-slidable-action-"_s + QString::number(i));
    const auto onPressed = actions_[i].onPressed;
    button->setOnTap([this, onPressed] {
      close();
      if (onPressed) onPressed();
    });
    button->hide();
    buttons_.append(button);
  }
  watch(content_);
  for (QWidget* child : content_->findChildren<QWidget*>()) watch(child);
  setSizePolicy(content_->sizePolicy());
}

QWidget* SongSetSlidable::actionButton(int index) const {
  return index >= 0 && index < buttons_.size() ? buttons_[index] : nullptr;
}

double SongSetSlidable::paneWidth() const { return actions_.isEmpty() ? 0.0 : width() / 2.0; }

void SongSetSlidable::open() {
  open_ = !actions_.isEmpty();
  setOffset(open_ ? paneWidth() : 0);
}

void SongSetSlidable::close() {
  open_ = false;
  setOffset(0);
}

QSize SongSetSlidable::sizeHint() const { return content_->sizeHint(); }
QSize SongSetSlidable::minimumSizeHint() const { return content_->minimumSizeHint(); }
bool SongSetSlidable::hasHeightForWidth() const { return content_->hasHeightForWidth(); }
int SongSetSlidable::heightForWidth(int width) const { return content_->heightForWidth(width); }

void SongSetSlidable::watch(QWidget* widget) {
  // The drag handle's press starts a reorder, never a swipe.
  if (widget->property("songSetNoSwipe").toBool()) return;
  widget->installEventFilter(this);
}

bool SongSetSlidable::eventFilter(QObject* watched, QEvent* event) {
  if (actions_.isEmpty()) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() != Qt::LeftButton) return false;
      if (open_) {
        // A press on an open row closes its pane and does nothing else.
        close();
        pressAt_.reset();
        return true;
      }
      pressAt_ = e->globalPosition();
      pressOffset_ = offset_;
      swiping_ = false;
      return false;
    }
    case QEvent::MouseMove: {
      if (!pressAt_) return false;
      auto* e = static_cast<QMouseEvent*>(event);
      const QPointF delta = e->globalPosition() - *pressAt_;
      if (!swiping_) {
        if (std::abs(delta.x()) < kSlidableSwipeSlop || std::abs(delta.x()) < std::abs(delta.y()))
          return false;
        swiping_ = true;
        if (auto* target = qobject_cast<TapTarget*>(watched)) target->cancelPress();
      }
      setOffset(std::clamp(pressOffset_ - delta.x(), 0.0, paneWidth()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!pressAt_) return false;
      pressAt_.reset();
      if (!swiping_) return false;
      swiping_ = false;
      if (offset_ > paneWidth() / 2) {
        open();
      } else {
        close();
      }
      return true;
    }
    default:
      return false;
  }
}

void SongSetSlidable::setOffset(double offset) {
  offset_ = offset;
  relayout();
}

void SongSetSlidable::resizeEvent(QResizeEvent*) {
  if (open_) offset_ = paneWidth();
  relayout();
}

void SongSetSlidable::showEvent(QShowEvent*) { followScrolling(); }

void SongSetSlidable::relayout() {
  content_->setGeometry(QRect(-int(std::round(offset_)), 0, width(), height()));
  const int n = buttons_.size();
  if (n == 0) return;
  const double share = offset_ / n;
  for (int i = 0; i < n; ++i) {
    TapTarget* button = buttons_[i];
    if (offset_ < 1) {
      button->hide();
      continue;
    }
    const double left = width() - offset_ + i * share;
    button->setGeometry(QRect(int(std::round(left)), 0, int(std::ceil(share)), height()));
    button->show();
    button->raise();
  }
}

// Closes the pane when any list around the row scrolls.
void SongSetSlidable::followScrolling() {
  if (followingScroll_) return;
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
      followingScroll_ = true;
      connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (open_ || offset_ > 0) close();
      });
    }
  }
}

}  // namespace halvoren

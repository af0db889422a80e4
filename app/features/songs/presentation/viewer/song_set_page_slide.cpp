#include "app/features/songs/presentation/viewer/song_set_page_slide.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/curves.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/theme_lookup.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStackedWidget>

namespace halvoren {

SongSetPageSlide* SongSetPageSlide::start(QWidget* stack, QWidget* leaving, int direction) {
  QWidget* holder = stack->parentWidget();
  if (!holder) return nullptr;
  for (auto* running : holder->findChildren<SongSetPageSlide*>(QString(), Qt::FindDirectChildrenOnly))
    delete running;
  if (!stack->isVisible() || !leaving || !leaving->isVisible() || direction == 0 || stack->size().isEmpty())
    return nullptr;
  return new SongSetPageSlide(stack, leaving->grab(), direction);
}

SongSetPageSlide::SongSetPageSlide(QWidget* stack, QPixmap leaving, int direction)
    : QWidget(stack->parentWidget()), stack_(stack), direction_(direction), leaving_(std::move(leaving)) {
  setObjectName(QStringLiteral("song-set-page-slide"));
  setGeometry(stack->geometry());
  // Presses go through to the new page, which already stands where the picture shows it arriving.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  animation_ = std::make_unique<ClockAnimation>(clockOf(stack), kDuration);
  animation_->setCurves(easeOutCubic, easeOutCubic);
  animation_->setOnTick([this] { tick(); });
  animation_->setOnStatus([this](ClockAnimation::Status status) {
    if (status != ClockAnimation::Status::completed) return;
    hide();
    deleteLater();
  });
  // Over the pages, under the bar, the pager and the player that float over them.
  stackUnder(stack);
  stack->stackUnder(this);
  show();
  animation_->forward();
}

SongSetPageSlide::~SongSetPageSlide() = default;

double SongSetPageSlide::progress() const { return animation_->curvedValue(); }

double SongSetPageSlide::leavingX() const { return -direction_ * width() * progress(); }

double SongSetPageSlide::arrivingX() const { return direction_ * width() * (1.0 - progress()); }

void SongSetPageSlide::tick() {
  // The new page is laid out by the first tick: its picture is taken then, from under this one.
  if (arriving_.isNull()) {
    if (auto* pages = qobject_cast<QStackedWidget*>(stack_); pages && pages->currentWidget())
      arriving_ = pages->currentWidget()->grab();
  }
  update();
}

void SongSetPageSlide::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colors(this).background);
  painter.drawPixmap(QPointF(leavingX(), 0), leaving_);
  if (!arriving_.isNull()) painter.drawPixmap(QPointF(arrivingX(), 0), arriving_);
}

}  // namespace halvoren

#include "app/core/search/presentation/search_chrome_bounds_reporter.h"

#include "app/core/search/controller/search_chrome_bounds.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>

namespace halvoren {

SearchChromeBoundsReporter::SearchChromeBoundsReporter(foundation::ProviderContainer& container,
                                                       QWidget* chrome, const QString& key)
    : QObject(chrome), container_(container), chrome_(chrome) {
  setObjectName(key);
  chrome->installEventFilter(this);
  schedule();
}

bool SearchChromeBoundsReporter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
      schedule();
      break;
    case QEvent::ParentChange:
      schedule();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void SearchChromeBoundsReporter::schedule() {
  if (chrome_ && chrome_->window() != window_) {
    // The window moving moves the chrome in global coordinates without a move of its own.
    if (window_) window_->removeEventFilter(this);
    window_ = chrome_->window();
    if (window_ && window_ != chrome_) window_->installEventFilter(this);
  }
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    measure();
  });
}

void SearchChromeBoundsReporter::measure() {
  if (!chrome_ || !chrome_->isVisible() || chrome_->width() <= 0 || chrome_->height() <= 0) return;
  const QRect rect(chrome_->mapToGlobal(QPoint(0, 0)), chrome_->size());
  container_.read(searchChromeBoundsProvider.notifier())->report(rect);
}

}  // namespace halvoren

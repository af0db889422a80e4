#include "app/core/ui/overlay/app_overlay.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {

namespace {
constexpr char kOverlayName[] = "halvoren-app-overlay";
}

AppOverlay::AppOverlay(QWidget* window) : QObject(window), window_(window) {
  setObjectName(QString::fromLatin1(kOverlayName));
  window->installEventFilter(this);
}

AppOverlay* AppOverlay::of(QWidget* context) {
  if (!context) return nullptr;
  QWidget* window = context->window();
  if (auto* existing =
          window->findChild<AppOverlay*>(QString::fromLatin1(kOverlayName), Qt::FindDirectChildrenOnly)) {
    return existing;
  }
  return new AppOverlay(window);
}

void AppOverlay::insert(QWidget* entry, Layout layout, Layer layer) {
  prune();
  entry->setParent(window_);
  entries_.push_back({entry, std::move(layout), layer});
  relayout(entry);
  entry->show();
  entry->raise();
  if (layer == Layer::route) raiseFloating();
}

void AppOverlay::remove(QWidget* entry) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(), [entry](const Entry& e) { return e.widget == entry; });
  if (it == entries_.end()) return;
  entries_.erase(it);
  entry->hide();
  entry->deleteLater();
}

bool AppOverlay::contains(const QWidget* entry) const {
  return std::any_of(entries_.begin(), entries_.end(), [entry](const Entry& e) { return e.widget == entry; });
}

void AppOverlay::relayout(QWidget* entry) {
  for (const Entry& e : entries_) {
    if (e.widget == entry && e.layout) e.layout(entry, window_->size());
  }
}

bool AppOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) {
    prune();
    const auto entries = entries_;  // a layout may insert or remove entries
    for (const Entry& e : entries) {
      if (e.widget && e.layout) e.layout(e.widget, window_->size());
    }
  }
  return false;
}

void AppOverlay::prune() {
  std::erase_if(entries_, [](const Entry& e) { return e.widget.isNull(); });
}

void AppOverlay::raiseFloating() {
  for (const Entry& e : entries_) {
    if (e.widget && e.layer == Layer::floating) e.widget->raise();
  }
}

}  // namespace halvoren

#include "app/core/search/presentation/search_overlay_host.h"

#include "app/core/search/controller/search_chrome_bounds.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/presentation/app_search_field_chrome.h"
#include "app/core/search/presentation/search_panel_mode.h"
#include "app/core/search/presentation/search_results_panel.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QRegion>

namespace halvoren {

using namespace Qt::StringLiterals;

SearchOverlayHost::SearchOverlayHost(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"search-overlay-host"_s);
  setAttribute(Qt::WA_NoSystemBackground);
  parent->installEventFilter(this);
  setGeometry(parent->rect());
  hide();
  scope_.watch(searchPanelProvider, [this](SearchPanelMode mode) {
    const bool visible = mode != SearchPanelMode::hidden;
    if (visible == panelVisible_) return;
    panelVisible_ = visible;
    schedule();
  });
  scope_.watch(searchFieldMountControllerProvider, [this](SearchFieldMount mount) {
    const bool visible = mount == SearchFieldMount::host;
    if (visible == fieldVisible_) return;
    fieldVisible_ = visible;
    schedule();
  });
  scope_.watch(searchChromeBoundsProvider, [this](const std::optional<QRect>& bounds) {
    chromeBounds_ = bounds;
    relayout();
  });
}

SearchOverlayHost::~SearchOverlayHost() {
  delete panel_.data();
  delete field_.data();
}

AppSearchFieldChrome* SearchOverlayHost::field() const { return field_; }

SearchResultsPanel* SearchOverlayHost::panel() const { return panel_; }

bool SearchOverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    relayout();
  }
  return QWidget::eventFilter(watched, event);
}

void SearchOverlayHost::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    synchronise();
  });
}

void SearchOverlayHost::synchronise() {
  if (fieldVisible_ && !field_) {
    field_ = new AppSearchFieldChrome(scope_.container(), this);
    field_->show();
  } else if (!fieldVisible_ && field_) {
    field_->hide();
    field_->deleteLater();
    field_ = nullptr;
  }
  if (panelVisible_ && !panel_) {
    panel_ = new SearchResultsPanel(scope_.container(), this);
    panel_->show();
    if (field_) field_->raise();  // the panel goes directly below the field
  } else if (!panelVisible_ && panel_) {
    panel_->hide();
    panel_->deleteLater();
    panel_ = nullptr;
  }
  relayout();
}

void SearchOverlayHost::relayout() {
  QRegion mask;
  if (field_) {
    const int height = field_->sizeHint().height();
    field_->setGeometry(0, std::max(0, this->height() - height), width(), height);
    mask += field_->geometry();
  }
  if (panel_) {
    QRect area = rect();
    if (chromeBounds_) {
      const QPoint topLeft = mapFromGlobal(chromeBounds_->topLeft());
      if (topLeft.y() > 0) area = QRect(topLeft.x(), 0, chromeBounds_->width(), topLeft.y());
    }
    panel_->setGeometry(area);
    mask += area;
  }
  if (mask.isEmpty()) {
    hide();
    return;
  }
  setMask(mask);
  show();
  raise();
}

QWidget* createSearchOverlayLayer(foundation::ProviderContainer& container, QWidget* parent) {
  return new SearchOverlayHost(container, parent);
}

}  // namespace halvoren

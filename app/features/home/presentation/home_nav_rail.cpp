#include "app/features/home/presentation/home_nav_rail.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/features/home/presentation/home_module_visuals.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetricsF>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <cmath>
#include <utility>

namespace halvoren {

namespace {

constexpr TextStyle kCaptionStyle{11, QFont::DemiBold};
constexpr double kSearchButtonSize = 44;
// Tall enough to veil the top of an item's icon, so a cut-off item reads as "more below".
constexpr int kFadeHeight = 28;
constexpr int kBarWidth = 8;
constexpr int kBarInset = 2;

// A caption row: a thin divider, then the caption icon and text centred.
class RailCaption : public QWidget {
 public:
  RailCaption(QString text, std::optional<char32_t> icon, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), icon_(icon) {
    setObjectName(QStringLiteral("home-rail-caption"));
    setFixedHeight(12 + 18);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    painter.fillRect(QRectF(16, 6, width() - 32, 0.5), k.separator);
    const QFont font = kitFont(this, kCaptionStyle);
    const QFontMetricsF metrics(font);
    const double iconWidth = icon_ ? 12 + 3 : 0;
    const double available = width() - 8 - iconWidth;
    const QString text = metrics.elidedText(text_, Qt::ElideRight, available);
    const double total = iconWidth + metrics.horizontalAdvance(text);
    double x = (width() - total) / 2;
    const QRectF row(0, 12, width(), 18);
    if (icon_) {
      paintIcon(painter, QRectF(x, row.center().y() - 6, 12, 12), *icon_, 12, k.labelSecondary);
      x += iconWidth;
    }
    painter.setFont(font);
    painter.setPen(k.labelSecondary);
    painter.drawText(QRectF(x, row.top(), total, row.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  }

 private:
  QString text_;
  std::optional<char32_t> icon_;
};

// Veils an edge of the list where items go on out of sight: the rail's background, solid at the edge and
// clear inwards. Clicks go through it.
class RailEdgeFade : public QWidget {
 public:
  RailEdgeFade(Qt::Edge edge, QWidget* parent) : QWidget(parent), edge_(edge) {
    setObjectName(edge == Qt::TopEdge ? QStringLiteral("home-rail-fade-top")
                                      : QStringLiteral("home-rail-fade-bottom"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QColor solid = kitColors(this).bgSecondary;
    QColor clear = solid;
    clear.setAlphaF(0);
    const bool top = edge_ == Qt::TopEdge;
    QLinearGradient gradient(0, top ? 0 : height(), 0, top ? height() : 0);
    gradient.setColorAt(0, solid);
    gradient.setColorAt(1, clear);
    painter.fillRect(rect(), gradient);
  }

 private:
  Qt::Edge edge_;
};

class RailSearchButton : public TapTarget {
 public:
  explicit RailSearchButton(QWidget* parent) : TapTarget(parent) {
    setObjectName(QStringLiteral("home-rail-search"));
    setFixedSize(static_cast<int>(kSearchButtonSize), static_cast<int>(kSearchButtonSize));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Search"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    const QPainterPath shape = roundedRect(QRectF(rect()), kSearchButtonSize / 2);
    painter.fillPath(shape, k.fillTertiary);
    paintIcon(painter, QRectF(rect()), HomeGlyphs::search, 22, k.labelPrimary);
    paintInk(painter, shape);
  }
};

// The captions and item keys of `sections` in order: what decides the column's widgets.
QStringList railShapeOf(const QList<HomeNavRailSection>& sections) {
  QStringList shape;
  for (const HomeNavRailSection& section : sections) {
    if (section.caption) {
      shape << QStringLiteral("caption:") + *section.caption +
                   QString::number(static_cast<uint>(section.captionIcon.value_or(0)));
    }
    for (const HomeNavRailItem& item : section.items) shape << QStringLiteral("item:") + item.key;
  }
  return shape;
}

}  // namespace

HomeNavRail::HomeNavRail(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("home-rail"));
  setFixedWidth(kWidth);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 1, 16);
  outer->setSpacing(8);
  scroll_ = new ScrollPageArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Tab goes to the destinations; the area around them is no stop of its own.
  scroll_->setFocusPolicy(Qt::NoFocus);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The area's own bar would take width from the narrow column: the rail lays a thin one over the items.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  content_ = new QWidget(scroll_);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 8, 0, 8);
  column_->setSpacing(2);
  setScrollPageWidget(scroll_, content_);
  content_->installEventFilter(this);
  outer->addWidget(scroll_, 1);
  search_ = new RailSearchButton(this);
  outer->addWidget(search_, 0, Qt::AlignHCenter);

  // Made after the list, so they lie over it.
  topFade_ = new RailEdgeFade(Qt::TopEdge, this);
  bottomFade_ = new RailEdgeFade(Qt::BottomEdge, this);
  bar_ = new QScrollBar(Qt::Vertical, this);
  bar_->setObjectName(QStringLiteral("home-rail-scroll-bar"));
  bar_->hide();
  QScrollBar* listBar = scroll_->verticalScrollBar();
  connect(listBar, &QScrollBar::rangeChanged, this, &HomeNavRail::syncScrollState);
  connect(listBar, &QScrollBar::valueChanged, this, &HomeNavRail::syncScrollState);
  connect(bar_, &QScrollBar::valueChanged, listBar, &QScrollBar::setValue);
  connect(bar_, &QScrollBar::sliderReleased, this, &HomeNavRail::updateBarVisibility);
  viewport_ = scroll_->viewport();
  scroll_->installEventFilter(this);
  viewport_->installEventFilter(this);
}

HomeNavRail::~HomeNavRail() {
  // The list and its items outlive the rail's own members: they must not report to it while they go.
  scroll_->verticalScrollBar()->disconnect(this);
  for (QObject* watched :
       {static_cast<QObject*>(scroll_), static_cast<QObject*>(viewport_), static_cast<QObject*>(content_)}) {
    watched->removeEventFilter(this);
  }
  for (QWidget* child : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->removeEventFilter(this);
}

void HomeNavRail::syncScrollState() {
  const QScrollBar* listBar = scroll_->verticalScrollBar();
  {
    const QSignalBlocker quiet(bar_);
    bar_->setRange(listBar->minimum(), listBar->maximum());
    bar_->setPageStep(scroll_->viewport()->height());
    bar_->setSingleStep(listBar->singleStep());
    bar_->setValue(listBar->value());
  }
  bar_->update();
  topFade_->setVisible(listBar->value() > listBar->minimum());
  bottomFade_->setVisible(listBar->value() < listBar->maximum());
  updateBarVisibility();
}

void HomeNavRail::placeOverlays() {
  const QRect area = scroll_->geometry();
  topFade_->setGeometry(area.x(), area.y(), area.width(), kFadeHeight);
  bottomFade_->setGeometry(area.x(), area.y() + area.height() - kFadeHeight, area.width(), kFadeHeight);
  bar_->setGeometry(area.x() + area.width() - kBarWidth, area.y() + kBarInset, kBarWidth,
                    std::max(0, area.height() - 2 * kBarInset));
}

void HomeNavRail::updateBarVisibility() {
  const bool scrolls = bar_->maximum() > bar_->minimum();
  bar_->setVisible(scrolls && (hovered_ || bar_->isSliderDown()));
}

void HomeNavRail::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  hovered_ = true;
  updateBarVisibility();
}

void HomeNavRail::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  hovered_ = false;
  updateBarVisibility();  // a thumb being dragged stays until it is let go
}

bool HomeNavRail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) placeOverlays();
    return false;
  }
  if (watched == viewport_) {
    // The page the bar's thumb stands for; the range follows on its own.
    if (event->type() == QEvent::Resize) syncScrollState();
    return false;
  }
  return handleDrag(watched, event);
}

bool HomeNavRail::handleDrag(QObject* watched, QEvent* event) {
  // The items and the column both watch the press: an item sees it first, then the column its copy as it
  // travels up. A release always comes between two presses, so a press where the last one was is the same.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const QScrollBar* listBar = scroll_->verticalScrollBar();
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      if (!drag_ || drag_->origin != mouse->globalPosition())
        drag_ = Drag{.origin = mouse->globalPosition(), .originValue = listBar->value()};
      if (auto* target = qobject_cast<TapTarget*>(watched); target && !drag_->target) drag_->target = target;
      return false;
    }
    case QEvent::MouseMove: {
      if (!drag_) return false;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) {
        drag_.reset();
        return false;
      }
      QScrollBar* listBar = scroll_->verticalScrollBar();
      const double dy = mouse->globalPosition().y() - drag_->origin.y();
      if (!drag_->dragging) {
        if (std::abs(dy) < QApplication::startDragDistance() || listBar->maximum() <= listBar->minimum())
          return false;
        drag_->dragging = true;
        if (drag_->target) drag_->target->cancelPress();
      }
      listBar->setValue(drag_->originValue - static_cast<int>(std::lround(dy)));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!drag_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
      const bool dragged = drag_->dragging;
      drag_.reset();
      return dragged;  // the list moved: the item under the pointer is not tapped
    }
    default:
      return false;
  }
}

void HomeNavRail::rebuildColumn(QList<HomeNavRailSection>& sections) {
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  drag_.reset();
  items_.clear();
  for (HomeNavRailSection& section : sections) {
    if (section.caption) {
      auto* caption = new RailCaption(*section.caption, section.captionIcon, content_);
      caption->installEventFilter(this);
      column_->addWidget(caption);
    }
    bool first = true;
    for (HomeNavRailItem& item : section.items) {
      auto* destination = new HomeNavRailDestination(std::move(item), content_);
      // The caption is painted: the keyboard coming into its section hears it on the section's first item.
      if (first && section.caption) destination->setAccessibleDescription(*section.caption);
      first = false;
      destination->installEventFilter(this);
      column_->addWidget(destination, 0, Qt::AlignHCenter);
      items_ << destination;
    }
  }
  column_->addStretch(1);
  // Made after the controls beside the rail (the modules come in after the first screen is built), the items
  // would come last in the window's Tab order: they keep the rail's place, where they are drawn, above its
  // search and before the screen beside the rail.
  takeTabChainPlace(content_, QList<QWidget*>(items_.cbegin(), items_.cend()));
}

void HomeNavRail::setSections(QList<HomeNavRailSection> sections) {
  // Counts and the selection change often (a burst of them right after sign-in): the same captions and items
  // keep their widgets, so a press that lands between two updates still taps on its release.
  QStringList shape = railShapeOf(sections);
  if (shape == shape_ && !items_.isEmpty()) {
    int i = 0;
    for (HomeNavRailSection& section : sections) {
      for (HomeNavRailItem& item : section.items) items_[i++]->setItem(std::move(item));
    }
  } else {
    rebuildColumn(sections);
    shape_ = std::move(shape);
  }
  HomeNavRailDestination* selected = nullptr;
  HomeNavRailDestination* badged = nullptr;
  QHash<QString, int> counts;
  for (HomeNavRailDestination* destination : std::as_const(items_)) {
    const HomeNavRailItem& shown = destination->item();
    if (shown.selected) selected = destination;
    if (!badged && shown.count >= 1 && counts_.value(shown.key) < 1) badged = destination;
    counts.insert(shown.key, shown.count);
  }
  keepOneTabStop(selected);
  const std::optional<QString> selectedKey =
      selected ? std::optional<QString>(selected->item().key) : std::nullopt;
  // A new selection wins; otherwise a count that has just appeared draws the eye to its item.
  const bool newSelection = selectedKey != selectedKey_ && selected;
  HomeNavRailDestination* target = newSelection ? selected : badged;
  selectedKey_ = selectedKey;
  counts_ = std::move(counts);
  if (!tellQueued_) {
    tellQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          tellQueued_ = false;
          tellRisenCounts();
        },
        Qt::QueuedConnection);
  }
  if (target && !(pendingScroll_ && pendingScroll_->selection && !newSelection))
    pendingScroll_ = PendingScroll{.key = target->item().key, .selection = newSelection};
  if (!pendingScroll_) return;
  // Sections often come in bursts, each rebuilding the items, and new items show only once the events
  // queued now have run: the scroll runs after those of the latest rebuild and finds its item by key.
  const int generation = ++scrollGeneration_;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation != scrollGeneration_) return;
        const std::optional<PendingScroll> pending = std::exchange(pendingScroll_, std::nullopt);
        HomeNavRailDestination* item = pending ? destination(pending->key) : nullptr;
        if (!item) return;
        // The column and the area take the new items' places and height before the item is measured.
        column_->activate();
        QCoreApplication::sendPostedEvents(viewport_, QEvent::LayoutRequest);
        bringIntoView(item);
      },
      Qt::QueuedConnection);
}

void HomeNavRail::tellRisenCounts() {
  const QStringList said = countNews_.risen(items_);
  if (!said.isEmpty()) announceAccessibly(this, said.join(QStringLiteral(". ")));
}

void HomeNavRail::keepOneTabStop(HomeNavRailDestination* selected) {
  // The rail is one Tab stop, as a bar of tabs is: the item the keyboard is on, else the one selected, else
  // the first that takes a press; Up and Down reach the others.
  HomeNavRailDestination* stop = nullptr;
  for (HomeNavRailDestination* destination : std::as_const(items_)) {
    if (destination->hasFocus()) stop = destination;
  }
  if (!stop && selected && selected->item().enabled) stop = selected;
  for (HomeNavRailDestination* destination : std::as_const(items_)) {
    if (!stop && destination->item().enabled) stop = destination;
  }
  for (HomeNavRailDestination* destination : std::as_const(items_)) {
    destination->setFocusPolicy(destination == stop ? Qt::TabFocus : Qt::NoFocus);
  }
}

void HomeNavRail::bringIntoView(HomeNavRailDestination* target) {
  scroll_->ensureWidgetVisible(target, 0, kFadeHeight);
}

void HomeNavRail::setOnSearch(std::function<void()> onSearch, const QString& tooltip) {
  search_->setOnTap(std::move(onSearch));
  search_->setToolTip(tooltip);
  search_->setAccessibleName(tooltip);
}

HomeNavRailDestination* HomeNavRail::destination(const QString& key) const {
  for (HomeNavRailDestination* d : items_) {
    if (d->item().key == key) return d;
  }
  return nullptr;
}

void HomeNavRail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto k = kitColors(this);
  painter.fillRect(rect(), k.bgSecondary);
  painter.fillRect(QRectF(width() - 0.5, 0, 0.5, height()), k.separator);
}

}  // namespace halvoren

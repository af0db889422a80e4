#include "app/core/ui/list/virtual_list_view.h"

#include "app/core/ui/list/virtual_list_accessible.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/list_row_model.h"

#include "foundation/ports/clipboard.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace halvoren {

namespace {

constexpr double kLineStep = 40;
constexpr double kPageShare = 0.9;
// Measuring rows can move the rows in view; a few rounds settle it (each round measures only new rows).
constexpr int kMaxLayoutRounds = 8;
constexpr double kKeyboardRingRadius = 10;

// The scroll bar's value for a place `fromTop` pixels below the list's top on screen, of `max`. Rows of
// fractional heights leave the list's end between two whole values: the ends are given exactly, as what reads
// the bar asks by them whether the list is at its end (a pull at the top does), and a place between them is
// never given as an end.
int barValueFor(double fromTop, double max, int barMax) {
  if (fromTop <= 0) return 0;
  if (fromTop >= max) return barMax;
  const int value = int(std::lround(fromTop));
  return barMax >= 2 ? std::clamp(value, 1, barMax - 1) : std::clamp(value, 0, barMax);
}

// The place, in pixels below the list's top on screen, that the bar's value stands for.
double placeForBarValue(int value, double max, int barMax) {
  if (value <= 0) return 0;
  if (value >= barMax) return max;
  return std::min(double(value), max);
}

}  // namespace

VirtualListView::VirtualListView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  installVirtualListAccessibility();
  watchFocusModality();
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  verticalScrollBar()->setSingleStep(int(kLineStep));
  // At an end a wheel turn, a click on the bar or a press on its handle moves nothing, so no scroll tells of
  // it; it is still the person moving the list (a paged list asks for more on it). Where the bar does move,
  // scrollContentsBy tells.
  QScrollBar* bar = verticalScrollBar();
  connect(bar, &QScrollBar::actionTriggered, this, [this, bar](int) {
    if (bar->sliderPosition() == bar->value()) emit movedByUser();
  });
  connect(bar, &QScrollBar::sliderPressed, this, &VirtualListView::movedByUser);
  // The rows are walked and opened by keyboard as they are by the mouse, whichever screen shows them.
  new ListKeyFocus(this,
                   {.takesFocus = [this](int index) { return model_ && !model_->isAccessibleHeading(index); },
                    .activate = [this](const QString& key) { emit rowClicked(key, QString()); },
                    .menu =
                        [this](const QString& key) {
                          const std::optional<QRectF> box = rowRect(key);
                          const QPoint at = box ? box->center().toPoint() : viewport()->rect().center();
                          emit rowContextMenuRequested(key, QString(), viewport()->mapToGlobal(at));
                        }});
}

ListKeyFocus* VirtualListView::rowKeyboard() const { return rowKeyboard_; }

void VirtualListView::adoptRowKeyboard(ListKeyFocus* keys) {
  if (rowKeyboard_ == keys) return;
  delete rowKeyboard_.data();
  rowKeyboard_ = keys;
}

VirtualListView::~VirtualListView() {
  for (auto& connection : modelConnections_) disconnect(connection);
}

void VirtualListView::setModel(ListRowModel* model) {
  if (model_ == model) return;
  for (auto& connection : modelConnections_) disconnect(connection);
  modelConnections_.clear();
  model_ = model;
  stopAnimation();
  selection_.reset();
  keyboardRow_.clear();
  modelFocus_.clear();
  announcePending_ = false;
  anchor_.reset();
  offset_ = 0;
  connectModel();
  onModelReset();
}

void VirtualListView::connectModel() {
  if (!model_) return;
  modelConnections_ = {
      connect(model_, &ListRowModel::rowsInserted, this, &VirtualListView::onRowsInserted),
      connect(model_, &ListRowModel::rowsRemoved, this, &VirtualListView::onRowsRemoved),
      connect(model_, &ListRowModel::rowsChanged, this, &VirtualListView::onRowsChanged),
      connect(model_, &ListRowModel::modelReset, this, &VirtualListView::onModelReset),
      connect(model_, &ListRowModel::repaintRequested, this,
              [this] {
                viewport()->update();
                followModelFocus();
              }),
      connect(model_, &ListRowModel::rowRepaintRequested, this,
              [this](const QString& key) {
                repaintRow(key);
                followModelFocus();
              }),
      connect(model_, &QObject::destroyed, this,
              [this] {
                // The model is gone (model_ already reads null): forget its rows.
                modelConnections_.clear();
                stopAnimation();
                selection_.reset();
                anchor_.reset();
                onModelReset();
              }),
  };
}

void VirtualListView::setReversed(bool reversed) {
  if (reversed_ == reversed) return;
  reversed_ = reversed;
  invalidateTops();
  scheduleLayout();
}

void VirtualListView::setPadding(const QMarginsF& padding) {
  padding_ = padding;
  invalidateTops();
  scheduleLayout();
}

void VirtualListView::setPreloadDistance(double distance) {
  preload_ = std::max(0.0, distance);
  scheduleLayout();
}

void VirtualListView::setClipboard(std::shared_ptr<foundation::Clipboard> clipboard) {
  clipboard_ = std::move(clipboard);
}

// --- model changes -----------------------------------------------------------------------------------------

void VirtualListView::onRowsInserted(int first, int count) {
  if (first < 0 || count <= 0 || first > int(heights_.size())) return onModelReset();
  notifyListRowsChanged(this, ListRowsChange::inserted, first, count);
  if (const auto uniform = model_->uniformRowHeight()) {
    heights_.insert(heights_.begin() + first, size_t(count), *uniform);
    measured_.insert(measured_.begin() + first, size_t(count), 1);
    invalidateTops();
    scheduleLayout();
    return;
  }
  std::vector<double> heights;
  std::vector<char> measured;
  for (int i = first; i < first + count; ++i) {
    const auto cached = cachedHeight(model_->rowKey(i), i);
    heights.push_back(cached.value_or(model_->estimatedHeight(i)));
    measured.push_back(cached.has_value());
  }
  heights_.insert(heights_.begin() + first, heights.begin(), heights.end());
  measured_.insert(measured_.begin() + first, measured.begin(), measured.end());
  invalidateTops();
  scheduleLayout();
}

void VirtualListView::onRowsRemoved(int first, int count) {
  if (first < 0 || count <= 0 || first + count > int(heights_.size())) return onModelReset();
  notifyListRowsChanged(this, ListRowsChange::removed, first, count);
  heights_.erase(heights_.begin() + first, heights_.begin() + first + count);
  measured_.erase(measured_.begin() + first, measured_.begin() + first + count);
  forgetGoneHeights();
  if (selection_ && (!spotOf(selection_->anchor) || !spotOf(selection_->focus))) selection_.reset();
  invalidateTops();
  scheduleLayout();
}

void VirtualListView::onRowsChanged(int first, int count) {
  if (model_ && model_->uniformRowHeight()) return viewport()->update();
  const int end = std::min(first + count, int(heights_.size()));
  for (int i = std::max(first, 0); i < end; ++i) {
    heightCache_.remove(model_->rowKey(i));
    measured_[i] = 0;
  }
  scheduleLayout();
}

void VirtualListView::onModelReset() {
  const int count = model_ ? model_->rowCount() : 0;
  const auto uniform = model_ ? model_->uniformRowHeight() : std::nullopt;
  // Rows of one height need no look-up of their keys: a reset of a long list stays cheap (a search keystroke
  // over a whole address book).
  heights_.assign(count, uniform.value_or(0));
  measured_.assign(count, uniform ? 1 : 0);
  for (int i = 0; !uniform && i < count; ++i) {
    const auto cached = cachedHeight(model_->rowKey(i), i);
    heights_[i] = cached.value_or(model_->estimatedHeight(i));
    measured_[i] = cached.has_value();
  }
  forgetGoneHeights();
  if (selection_ && (!spotOf(selection_->anchor) || !spotOf(selection_->focus))) selection_.reset();
  invalidateTops();
  scheduleLayout();
  notifyListRowsChanged(this, ListRowsChange::reset, 0, count);
}

void VirtualListView::forgetGoneHeights() {
  // The heights of rows that went stay for rows that come back (a filter taken off); a list whose rows come
  // and go all day (a busy chat that drops its older pages) keeps no more of them than a few times its rows.
  if (heightCache_.size() <= 2 * qsizetype(heights_.size()) + kKeptGoneHeights) return;
  for (auto it = heightCache_.begin(); it != heightCache_.end();) {
    it = model_ && model_->indexOfKey(it.key()) ? std::next(it) : heightCache_.erase(it);
  }
}

// --- layout ------------------------------------------------------------------------------------------------

void VirtualListView::scheduleLayout() {
  if (layoutScheduled_) return;
  layoutScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (layoutScheduled_) layoutNow();
      },
      Qt::QueuedConnection);
}

double VirtualListView::contentWidth() const {
  return std::max(0.0, viewport()->width() - padding_.left() - padding_.right());
}

double VirtualListView::viewportExtent() const { return viewport()->height(); }

double VirtualListView::startPadding() const { return reversed_ ? padding_.bottom() : padding_.top(); }

double VirtualListView::endPadding() const { return reversed_ ? padding_.top() : padding_.bottom(); }

std::optional<double> VirtualListView::cachedHeight(const QString& key, int index) const {
  const auto it = heightCache_.constFind(key);
  if (it == heightCache_.constEnd() || it->width != layoutWidth_ || it->version != model_->rowVersion(index))
    return std::nullopt;
  return it->height;
}

bool VirtualListView::ensureMeasured(int index) {
  if (measured_[index]) return false;
  const QString key = model_->rowKey(index);
  double height = 0;
  if (const auto cached = cachedHeight(key, index)) {
    height = *cached;
  } else {
    height = std::max(0.0, model_->measure(index, layoutWidth_, this));
    heightCache_.insert(key, {layoutWidth_, model_->rowVersion(index), height});
  }
  measured_[index] = 1;
  if (height == heights_[index]) return false;
  heights_[index] = height;
  if (!topsDirty_) offsets_.setHeight(index, height);
  return true;
}

void VirtualListView::rebuildTops() {
  offsets_.assign(heights_, startPadding());
  topsDirty_ = false;
}

std::pair<int, int> VirtualListView::rowsBetween(double from, double to) const {
  // Rows whose span [top(i), top(i + 1)) meets [from, to), found in the start edges.
  const int count = offsets_.size();
  if (count == 0 || to <= from) return {0, -1};
  const int first = offsets_.firstEndingAfter(from);
  const int last = offsets_.countStartingBefore(to) - 1;
  return {first, std::min(last, count - 1)};
}

double VirtualListView::clampOffset(double offset) const {
  const double extent = (offsets_.size() == 0 && topsDirty_ ? startPadding() : offsets_.end()) + endPadding();
  return std::clamp(offset, 0.0, std::max(0.0, extent - viewportExtent()));
}

void VirtualListView::resolveAnchor() {
  if (!anchor_) {
    offset_ = 0;
    return;
  }
  const auto index = model_ ? model_->indexOfKey(anchor_->key) : std::nullopt;
  // The anchor row went away: the offset stays as it was, within the new bounds.
  if (index && *index < int(heights_.size())) offset_ = offsets_.top(*index) - anchor_->delta;
  offset_ = clampOffset(offset_);
}

void VirtualListView::captureAnchor() {
  if (offset_ <= 0 || heights_.empty()) {
    anchor_.reset();
    return;
  }
  const int index = std::min(offsets_.firstEndingAfter(offset_), int(heights_.size()) - 1);
  anchor_ = Anchor{model_->rowKey(index), offsets_.top(index) - offset_};
}

void VirtualListView::layoutNow() {
  if (inLayout_) return;
  inLayout_ = true;
  layoutScheduled_ = false;
  const double width = contentWidth();
  if (width != layoutWidth_) {
    // Heights measured at another width stay as estimates until their rows are measured again.
    layoutWidth_ = width;
    if (!model_ || !model_->uniformRowHeight()) std::fill(measured_.begin(), measured_.end(), 0);
  }
  std::pair<int, int> range{0, -1};
  for (int round = 0; round < kMaxLayoutRounds; ++round) {
    if (topsDirty_) rebuildTops();
    resolveAnchor();
    const auto wanted = rowsBetween(offset_ - preload_, offset_ + viewportExtent() + preload_);
    bool changed = false;
    if (model_ && width > 0)
      for (int i = wanted.first; i <= wanted.second; ++i) changed = ensureMeasured(i) || changed;
    if (!changed) break;
  }
  if (topsDirty_) rebuildTops();
  resolveAnchor();
  range = rowsBetween(offset_, offset_ + viewportExtent());
  firstVisible_ = range.first;
  lastVisible_ = range.second;
  captureAnchor();
  syncScrollBar();
  inLayout_ = false;
  viewport()->update();
  if (offset_ != reportedOffset_) {
    reportedOffset_ = offset_;
    emit scrolled(offset_);
  }
  if (announcePending_) announceKeyboardRow();
  tellKeyboardRowChecked();
  emit layoutDone();
  auto waiters = std::move(layoutWaiters_);
  layoutWaiters_.clear();
  for (auto& waiter : waiters) waiter.tryComplete();
}

foundation::SharedFuture<void> VirtualListView::nextLayout() {
  layoutWaiters_.emplace_back();
  scheduleLayout();
  return layoutWaiters_.back().future();
}

void VirtualListView::syncScrollBar() {
  const double max = clampOffset(std::numeric_limits<double>::max());
  const int barMax = int(std::ceil(max));
  syncingScrollBar_ = true;
  verticalScrollBar()->setRange(0, barMax);
  verticalScrollBar()->setPageStep(std::max(1, int(viewportExtent())));
  verticalScrollBar()->setValue(barValueFor(reversed_ ? max - offset_ : offset_, max, barMax));
  syncingScrollBar_ = false;
}

void VirtualListView::scrollContentsBy(int, int) {
  if (syncingScrollBar_) return;
  // The user moved the scroll bar (or the wheel did).
  stopAnimation();
  const double max = clampOffset(std::numeric_limits<double>::max());
  const double fromTop = placeForBarValue(verticalScrollBar()->value(), max, verticalScrollBar()->maximum());
  setOffsetAndAnchor(reversed_ ? max - fromTop : fromTop);
  emit movedByUser();
}

void VirtualListView::setOffsetAndAnchor(double offset) {
  if (layoutScheduled_ || topsDirty_) layoutNow();
  offset_ = clampOffset(offset);
  captureAnchor();
  layoutNow();
}

// --- scrolling ---------------------------------------------------------------------------------------------

double VirtualListView::scrollOffset() {
  if (layoutScheduled_ || topsDirty_) layoutNow();
  return offset_;
}

double VirtualListView::maxScrollOffset() {
  if (layoutScheduled_ || topsDirty_) layoutNow();
  return clampOffset(std::numeric_limits<double>::max());
}

void VirtualListView::jumpToOffset(double offset) {
  stopAnimation();
  setOffsetAndAnchor(offset);
}

std::optional<double> VirtualListView::offsetFor(const QString& key, double alignment) {
  if (!model_) return std::nullopt;
  if (layoutScheduled_ || topsDirty_) layoutNow();
  const auto index = model_->indexOfKey(key);
  if (!index || *index >= int(heights_.size())) return std::nullopt;
  if (layoutWidth_ > 0) ensureMeasured(*index);
  return offsets_.top(*index) - alignment * (viewportExtent() - heights_[*index]);
}

bool VirtualListView::jumpTo(const QString& key, double alignment) {
  stopAnimation();
  return placeRow(key, alignment);
}

bool VirtualListView::placeRow(const QString& key, double alignment) {
  const auto offset = offsetFor(key, alignment);
  if (!offset) return false;
  // Held by the row itself, so that measuring the rows around it does not move it.
  anchor_ = Anchor{key, offsets_.top(*model_->indexOfKey(key)) - *offset};
  layoutNow();
  return true;
}

bool VirtualListView::animateTo(const QString& key, double alignment, foundation::Duration duration,
                                Curve curve) {
  if (!offsetFor(key, alignment)) return false;
  if (duration <= foundation::Duration::zero()) return jumpTo(key, alignment);
  startAnimation([this, key, alignment] { return offsetFor(key, alignment); }, duration, std::move(curve));
  // The last step places the row exactly: rows measured on the way may have moved it.
  animationFinish_ = [this, key, alignment] { placeRow(key, alignment); };
  return true;
}

void VirtualListView::animateToOffset(double offset, foundation::Duration duration, Curve curve) {
  if (duration <= foundation::Duration::zero()) return jumpToOffset(offset);
  startAnimation([offset] { return std::optional<double>(offset); }, duration, std::move(curve));
}

bool VirtualListView::ensureVisible(const QString& key, double alignment, foundation::Duration duration) {
  if (const auto rect = rowRect(key); rect && QRectF(viewport()->rect()).contains(*rect)) return true;
  return animateTo(key, alignment, duration);
}

bool VirtualListView::isAnimating() const { return animation_ && animation_->isAnimating(); }

void VirtualListView::startAnimation(std::function<std::optional<double>()> target,
                                     foundation::Duration duration, Curve curve) {
  stopAnimation();
  if (layoutScheduled_ || topsDirty_) layoutNow();
  // The previous animation may be the caller (a handler of one of its steps): it is released on the next
  // start.
  retiredAnimation_ = std::move(animation_);
  animation_ = std::make_unique<ClockAnimation>(clockOf(this), duration);
  animation_->setCurves(curve, curve);
  animationTarget_ = std::move(target);
  animationFinish_ = nullptr;
  animationStart_ = offset_;
  animation_->setOnTick([this] {
    if (animation_->value() >= 1.0 && animationFinish_) return animationFinish_();
    const auto target = animationTarget_();
    if (!target) return stopAnimation();
    const double t = animation_->curvedValue();
    setOffsetAndAnchor(animationStart_ + (*target - animationStart_) * t);
  });
  animation_->forward();
}

void VirtualListView::stopAnimation() {
  if (animation_) animation_->stop();
}

void VirtualListView::scrollByScreen(double up) {
  stopAnimation();
  setOffsetAndAnchor(scrollOffset() + (reversed_ ? up : -up));
  emit movedByUser();
}

// --- keyboard row ------------------------------------------------------------------------------------------

void VirtualListView::setKeyboardRow(const QString& key) {
  if (keyboardRow_ == key) return;
  keyboardRow_ = key;
  viewport()->update();
  announcePending_ = !key.isEmpty();
  if (announcePending_ && !layoutScheduled_ && !topsDirty_) announceKeyboardRow();
}

void VirtualListView::followModelFocus() {
  if (!model_) return;
  const QString key = model_->accessibleFocusKey();
  if (key == modelFocus_) return;
  modelFocus_ = key;
  setKeyboardRow(key);
}

void VirtualListView::announceKeyboardRow() {
  // A reader hears the row the keyboard is on only while the list has the keyboard; taking the focus tells it.
  if (!hasFocus() || keyboardRow_.isEmpty() || !accessibleEventsHeard()) {
    announcePending_ = false;
    return;
  }
  // A pending layout pass announces it; a row out of view waits for the pass that brings it in.
  if (layoutScheduled_ || topsDirty_ || inLayout_ || !rowRect(keyboardRow_)) return;
  announcePending_ = false;
  if (QAccessibleInterface* row = virtualListRowInterface(this, keyboardRow_)) {
    QAccessibleEvent focused(row, QAccessible::Focus);
    sendAccessibleEvent(&focused);
  }
}

void VirtualListView::tellKeyboardRowChecked() {
  const std::optional<int> index =
      model_ && !keyboardRow_.isEmpty() ? model_->indexOfKey(keyboardRow_) : std::nullopt;
  const std::optional<bool> checked = index ? model_->accessibleChecked(*index) : std::nullopt;
  const bool changed = toldChecked_.key == keyboardRow_ && toldChecked_.checked != checked;
  toldChecked_ = {keyboardRow_, checked};
  // A row picked or let go under the keyboard (Return on it) is the reader's only sign that it took.
  if (!changed || !checked || !hasFocus() || !accessibleEventsHeard()) return;
  if (QAccessibleInterface* row = virtualListRowInterface(this, keyboardRow_)) {
    QAccessible::State state;
    state.checked = true;
    QAccessibleStateChangeEvent told(row, state);
    sendAccessibleEvent(&told);
  }
}

void VirtualListView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
  if (!keyboardRow_.isEmpty()) {
    announcePending_ = true;
    announceKeyboardRow();
  }
}

void VirtualListView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// --- queries -----------------------------------------------------------------------------------------------

QRectF VirtualListView::rectOf(int index) const {
  const double start = offsets_.top(index) - offset_;
  const double end = start + heights_[index];
  const double y = reversed_ ? viewportExtent() - end : start;
  return QRectF(padding_.left(), y, contentWidth(), heights_[index]);
}

std::optional<QRectF> VirtualListView::rowRect(const QString& key) {
  if (!model_) return std::nullopt;
  if (layoutScheduled_ || topsDirty_) layoutNow();
  const auto index = model_->indexOfKey(key);
  if (!index || *index < firstVisible_ || *index > lastVisible_) return std::nullopt;
  return rectOf(*index);
}

void VirtualListView::repaintRow(const QString& key) {
  // A pending layout repaints the whole viewport anyway.
  if (layoutScheduled_ || topsDirty_) {
    viewport()->update();
    return;
  }
  const auto index = model_ ? model_->indexOfKey(key) : std::nullopt;
  if (!index || *index < firstVisible_ || *index > lastVisible_) return;
  viewport()->update(rectOf(*index).toAlignedRect());
}

QStringList VirtualListView::visibleKeys() {
  QStringList keys;
  if (!model_) return keys;
  if (layoutScheduled_ || topsDirty_) layoutNow();
  for (int i = firstVisible_; i <= lastVisible_; ++i) keys.append(model_->rowKey(i));
  if (reversed_) std::reverse(keys.begin(), keys.end());
  return keys;
}

std::optional<VirtualListView::RowHit> VirtualListView::rowAt(QPointF viewportPos) const {
  if (!model_ || topsDirty_) return std::nullopt;
  const double fromNear = reversed_ ? viewportExtent() - viewportPos.y() : viewportPos.y();
  const auto [first, last] = rowsBetween(offset_ + fromNear, offset_ + fromNear + 1e-6);
  if (first > last || first < firstVisible_ || first > lastVisible_) return std::nullopt;
  const QRectF rect = rectOf(first);
  return RowHit{first, viewportPos - rect.topLeft()};
}

// --- painting ----------------------------------------------------------------------------------------------

void VirtualListView::paintEvent(QPaintEvent* event) {
  if (layoutScheduled_ || topsDirty_) layoutNow();
  if (!model_) return;
  QPainter painter(viewport());
  // A row outside the part being repainted is not painted: one row changing repaints that row alone.
  const QRegion dirty = event->region();
  std::optional<std::pair<ListTextSpot, ListTextSpot>> selected;
  if (selection_) {
    const auto anchor = spotOf(selection_->anchor);
    const auto focus = spotOf(selection_->focus);
    if (anchor && focus) selected = readingOrdered(*anchor, *focus);
  }
  for (int i = firstVisible_; i <= lastVisible_; ++i) {
    ListRowPaint row{rectOf(i), this, std::nullopt};
    if (!dirty.intersects(row.rect.toAlignedRect())) continue;
    if (selected)
      row.selection = selectedSpan(readingOrder(i), int(model_->selectableText(i).size()), selected->first,
                                   selected->second);
    painter.save();
    model_->paint(i, painter, row);
    painter.restore();
  }
  // The keyboard row carries the ring that every kit control with the keyboard carries.
  if (!keyboardRow_.isEmpty() && showsFocusRing(this)) {
    const auto index = model_->indexOfKey(keyboardRow_);
    if (index && *index >= firstVisible_ && *index <= lastVisible_)
      paintFocusRing(painter, this, rectOf(*index), kKeyboardRingRadius);
  }
}

void VirtualListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  scheduleLayout();
  layoutNow();
}

// --- keys --------------------------------------------------------------------------------------------------

void VirtualListView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copySelection();
    return;
  }
  const double page = kPageShare * viewportExtent();
  switch (event->key()) {
    case Qt::Key_Up:
      return scrollByScreen(kLineStep);
    case Qt::Key_Down:
      return scrollByScreen(-kLineStep);
    case Qt::Key_PageUp:
      return scrollByScreen(page);
    case Qt::Key_PageDown:
      return scrollByScreen(-page);
    case Qt::Key_Home:
      stopAnimation();
      setOffsetAndAnchor(reversed_ ? maxScrollOffset() : 0);
      emit movedByUser();
      return;
    case Qt::Key_End:
      stopAnimation();
      setOffsetAndAnchor(reversed_ ? 0 : maxScrollOffset());
      emit movedByUser();
      return;
    default:
      QAbstractScrollArea::keyPressEvent(event);
  }
}

}  // namespace halvoren

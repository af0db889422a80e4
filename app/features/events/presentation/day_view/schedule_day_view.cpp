#include "app/features/events/presentation/day_view/schedule_day_view.h"

#include "app/core/motion/clock_animation.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/utils/easing.h"
#include "app/features/events/presentation/day_view/schedule_now_line.h"
#include "app/features/events/presentation/day_view/schedule_pills.h"
#include "app/features/events/presentation/day_view/schedule_session_row.h"
#include "app/l10n/events_schedule_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace halvoren {

using namespace std::chrono_literals;

namespace {

constexpr int kBlockGap = 16;
constexpr double kNowLineAlignment = 0.3;
constexpr double kEntryAlignment = 0.2;
constexpr auto kScrollDuration = 300ms;
constexpr auto kLineDuration = 300ms;

// Paints the past tint over its parent's full area (or the top `fraction` of it); never takes the mouse.
class PastTint : public QWidget {
 public:
  explicit PastTint(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  // How far down from the top the tint reaches; all of it until set. Moving the edge repaints only the strip
  // between the old and the new edge (with the edge's rounded corners), not all that lies under the tint.
  void setCoverHeight(int cover) {
    const int was = coverOf(cover_);
    if (cover == cover_) return;
    cover_ = cover;
    const int now = coverOf(cover_);
    const int top = std::min(was, now) - kTintRadius;
    update(QRect(0, top, width(), std::max(was, now) + kTintRadius - top + 1));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const int cover = coverOf(cover_);
    if (cover <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ScheduleColors::pastTint(this));
    p.drawRoundedRect(QRectF(0, 0, width(), cover), kTintRadius, kTintRadius);
  }

 private:
  static constexpr int kTintRadius = 16;
  int coverOf(int cover) const { return cover < 0 ? height() : std::min(cover, height()); }
  int cover_ = -1;
};

// The blocks that lie wholly before the now line, tinted as over.
class PastFill : public QWidget {
 public:
  explicit PastFill(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("event-schedule-past-fill"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    tint_ = new PastTint(this);
  }
  QVBoxLayout* column() const { return column_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    tint_->setGeometry(rect());
    tint_->raise();
  }
  void childEvent(QChildEvent* event) override {
    QWidget::childEvent(event);
    if (event->added() && tint_) tint_->raise();
  }

 private:
  QVBoxLayout* column_;
  PastTint* tint_ = nullptr;
};

// The place of one block in the day's column. Far from the viewport the block is parked outside the window
// and the holder keeps its height, so that the window holds the widgets of a few screens whatever the day's
// length: Qt visits every widget of the window on each paint.
class BlockHolder : public QWidget {
 public:
  BlockHolder(QWidget* block, QWidget* parent) : QWidget(parent), block_(block) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    block->setParent(this);
    column_->addWidget(block);
  }
  ~BlockHolder() override {
    if (block_ && block_->parent() != this) delete block_.data();
  }
  bool attached() const { return block_ && block_->parent() == this; }
  QWidget* block() const { return block_.data(); }

  void attach() {
    if (!block_ || attached()) return;
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    block_->setParent(this);
    column_->addWidget(block_);
    block_->show();
    // Back from outside the window, the block's controls would come after the window's last one.
    takeTabChainPlace(block_);
  }
  void park(QWidget* parking) {
    if (!block_ || !attached() || width() <= 0) return;
    // The block's own height at this width, not the holder's, which a layout pass may not have set yet.
    setFixedHeight(column_->hasHeightForWidth() ? column_->totalHeightForWidth(width())
                                                : column_->totalSizeHint().height());
    column_->removeWidget(block_);
    block_->setParent(parking);
  }

 private:
  QPointer<QWidget> block_;
  QVBoxLayout* column_;
};

}  // namespace

// The block crossed by the now line: the tint covers the elapsed fraction from the top and the line stands
// at that fraction; both glide to a new fraction in 300 ms.
class ScheduleCrossedBlock : public QWidget {
 public:
  ScheduleCrossedBlock(QWidget* block, double fraction, QWidget* parent)
      : QWidget(parent), block_(block), from_(fraction), to_(fraction) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    block_->setParent(this);
    column->addWidget(block_);
    tint_ = new PastTint(this);
    line_ = new ScheduleNowLine(this);
    animation_ = std::make_unique<ClockAnimation>(clockOf(parent), kLineDuration);
    animation_->setCurves(easeOutCubic, easeOutCubic);
    animation_->setOnTick([this] { place(); });
    animation_->setValue(1);
  }
  ScheduleNowLine* line() const { return line_; }
  double fraction() const { return from_ + (to_ - from_) * animation_->curvedValue(); }
  double targetFraction() const { return to_; }

  void moveTo(double fraction) {
    if (fraction == to_) return;
    from_ = this->fraction();
    to_ = fraction;
    animation_->setValue(0);
    animation_->forward();
    place();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { place(); }

 private:
  void place() {
    const double f = fraction();
    const int h = height();
    tint_->setGeometry(rect());
    tint_->setCoverHeight(static_cast<int>(std::lround(f * h)));
    // Vertical alignment 2f − 1 of the 24 px line within the block: its centre sits at f of the height.
    const int lineTop = static_cast<int>(std::lround(f * (h - ScheduleNowLine::kHeight)));
    line_->setGeometry(0, lineTop, width(), ScheduleNowLine::kHeight);
    tint_->raise();
    line_->raise();
  }

  QWidget* block_;
  PastTint* tint_;
  ScheduleNowLine* line_;
  std::unique_ptr<ClockAnimation> animation_;
  double from_;
  double to_;
};

ScheduleDayView::ScheduleDayView(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent)
    : QWidget(parent), container_(container), eventId_(eventId) {
  setObjectName(QStringLiteral("event-schedule-day-view"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

ScheduleDayView::~ScheduleDayView() = default;

void ScheduleDayView::setOnOpenSession(std::function<void(const EventSession&)> onOpenSession) {
  onOpenSession_ = std::move(onOpenSession);
}

void ScheduleDayView::setOnToggleExpanded(std::function<void(qint64)> onToggleExpanded) {
  onToggleExpanded_ = std::move(onToggleExpanded);
}

void ScheduleDayView::setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation) {
  onOpenLocation_ = std::move(onOpenLocation);
}

ScheduleNowLine* ScheduleDayView::nowLine() const {
  if (crossed_) return crossed_->line();
  return nowLine_.data();
}

void ScheduleDayView::setInput(Input input) {
  const bool first = !hasInput_;
  const bool dayChanged = first || input.day != input_.day;
  const bool turnedToday = !dayChanged && input.isToday && !input_.isToday;
  const bool contentChanged =
      first || dayChanged || input.entries != input_.entries || input.schedule != input_.schedule ||
      input.mySchedule != input_.mySchedule || input.myScheduleLoaded != input_.myScheduleLoaded ||
      input.expandedSlots != input_.expandedSlots || input.conflictIds != input_.conflictIds;
  input_ = std::move(input);
  hasInput_ = true;
  if (contentChanged) {
    if (dayChanged) blockWidgets_.clear();
    rebuild();
  } else {
    // Only the time moved: the live path keeps every block that still looks the same.
    refreshLive();
  }
  if (dayChanged || turnedToday) {
    autoScrolled_ = false;
    scheduleAutoScroll();
  }
}

void ScheduleDayView::setNow(const foundation::DateTime& now, bool isToday) {
  if (!hasInput_) return;
  const bool turnedToday = isToday && !input_.isToday;
  input_.now = now;
  input_.isToday = isToday;
  refreshLive();
  if (turnedToday) {
    autoScrolled_ = false;
    scheduleAutoScroll();
  }
}

ScheduleChoiceSlot::Input ScheduleDayView::slotInput(qint64 slotId) const {
  return {input_.mySchedule, input_.myScheduleLoaded, input_.now, input_.expandedSlots.contains(slotId),
          input_.conflictIds};
}

void ScheduleDayView::refreshLive() {
  std::optional<NowLinePosition> position;
  if (input_.isToday) position = nowLinePosition(input_.entries, input_.now);
  const QList<ScheduleBlock> blocks = scheduleBlocks(input_.entries, position);
  const bool sameShape = blocks == blocks_ && position.has_value() == position_.has_value() &&
                         (!position || position->index() == position_->index());
  if (!sameShape) {
    rebuild();
    return;
  }
  position_ = position;
  for (const RowRef& ref : rows_) {
    ScheduleSessionRow::State state = ref.row->state();
    state.timeState = scheduleRowTimeState(input_.entries[ref.entryIndex], input_.isToday, input_.now);
    ref.row->setState(state);
  }
  for (const auto& slot : slots_) {
    if (slot) slot->setInput(slotInput(slot->entry().id()));
  }
  const QString localeName = textsLocaleName(this);
  if (crossed_) {
    crossed_->moveTo(std::get<NowLineOver>(*position_).fraction);
    crossed_->line()->setNow(input_.now, localeName);
  }
  if (nowLine_) nowLine_->setNow(input_.now, localeName);
}

QWidget* ScheduleDayView::buildBlock(const ScheduleBlock& block, QWidget* parent) {
  if (block.choice) {
    const ScheduleEntry& entry = input_.entries[block.firstIndex];
    auto* slot = new ScheduleChoiceSlot(container_, eventId_, entry, input_.schedule, parent);
    const qint64 slotId = entry.id();
    slot->setOnToggleExpanded([this, slotId] {
      if (onToggleExpanded_) onToggleExpanded_(slotId);
    });
    slot->setOnOpenSession([this](const EventSession& s) {
      if (onOpenSession_) onOpenSession_(s);
    });
    slot->setOnOpenLocation([this](const EventLocation& l) {
      if (onOpenLocation_) onOpenLocation_(l);
    });
    slot->setInput(slotInput(slotId));
    slots_.append(slot);
    return slot;
  }
  const EventMySchedule* mine = input_.mySchedule ? &*input_.mySchedule : nullptr;
  QList<QWidget*> rows;
  for (int i = block.firstIndex; i < block.endIndex(); ++i) {
    const EventSession& session = input_.entries[i].sessions.first();
    auto* row = new ScheduleSessionRow(session, input_.schedule, parent);
    row->setState({scheduleRowTimeState(input_.entries[i], input_.isToday, input_.now),
                   isSignedUp(mine, session.id), input_.conflictIds.contains(session.id), false, false});
    row->setOnOpen([this](const EventSession& s) {
      if (onOpenSession_) onOpenSession_(s);
    });
    row->setOnOpenLocation([this](const EventLocation& l) {
      if (onOpenLocation_) onOpenLocation_(l);
    });
    rows.append(row);
    rows_.append({row, i});
  }
  return new HalvorenFormCard(rows, parent);
}

void ScheduleDayView::rebuild() {
  holders_.clear();
  rows_.clear();
  slots_.clear();
  crossed_.clear();
  nowLine_.clear();
  // The day is built again on each change (a slot unfolded by its button among them): each new content takes
  // the old one's place in the Tab chain, or Tab would meet the day after every other control of the window,
  // and the keyboard stays on the control of the same name, never thrown to the page's next one.
  RebuiltPart rebuilt({content_});
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  layout_->addWidget(content_);
  content_->installEventFilter(this);

  position_.reset();
  blocks_.clear();
  if (input_.entries.isEmpty()) {
    auto* empty = new KitLabel(EventsScheduleStrings::of(this).eventScheduleDayEmpty(), TextStyles::callout,
                               &ScheduleColors::secondaryText, content_);
    empty->setObjectName(QStringLiteral("event-schedule-day-empty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setMaxLines(2);
    column->addSpacing(48);
    column->addWidget(empty);
    column->addSpacing(48);
    rebuilt.place(content_);
    rebuilt.handBack(content_);
    rebuilt.drop();
    content_->show();
    return;
  }
  if (input_.isToday) position_ = nowLinePosition(input_.entries, input_.now);
  blocks_ = scheduleBlocks(input_.entries, position_);
  const QString localeName = textsLocaleName(this);

  PastFill* past = nullptr;
  bool lineDrawn = false;
  auto drawLineBetween = [&] {
    if (lineDrawn || !position_ || !std::holds_alternative<NowLineBetween>(*position_)) return;
    auto* line = new ScheduleNowLine(content_);
    line->setNow(input_.now, localeName);
    nowLine_ = line;
    column->addWidget(line);
    column->addSpacing(kBlockGap / 2);
    lineDrawn = true;
  };
  QHash<int, QPointer<QWidget>> widgets;
  for (const ScheduleBlock& block : blocks_) {
    if (block.past) {
      if (!past) {
        past = new PastFill(content_);
        column->addWidget(past);
      }
      auto* holder = new BlockHolder(buildBlock(block, past), past);
      past->column()->addWidget(holder);
      past->column()->addSpacing(kBlockGap);
      holders_.append(holder);
      widgets.insert(block.firstIndex, holder);
      continue;
    }
    drawLineBetween();
    QWidget* w = buildBlock(block, content_);
    if (block.crossed) {
      auto* crossed = new ScheduleCrossedBlock(w, std::get<NowLineOver>(*position_).fraction, content_);
      crossed->line()->setNow(input_.now, localeName);
      crossed_ = crossed;
      w = crossed;
    }
    auto* holder = new BlockHolder(w, content_);
    column->addWidget(holder);
    column->addSpacing(kBlockGap);
    holders_.append(holder);
    widgets.insert(block.firstIndex, holder);
  }
  drawLineBetween();
  blockWidgets_ = widgets;
  rebuilt.place(content_);
  rebuilt.handBack(content_);
  rebuilt.drop();
  content_->show();
  watchScrollArea();
  updateShownBlocks();
}

QScrollArea* ScheduleDayView::scrollArea() const {
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  }
  return nullptr;
}

void ScheduleDayView::watchScrollArea() {
  QScrollArea* area = scrollArea();
  if (area == watchedArea_) return;
  if (watchedArea_) {
    watchedArea_->viewport()->removeEventFilter(this);
    disconnect(watchedArea_->verticalScrollBar(), nullptr, this, nullptr);
  }
  watchedArea_ = area;
  if (!area) return;
  area->viewport()->installEventFilter(this);
  connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateShownBlocks(); });
}

bool ScheduleDayView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize &&
      (watched == content_ || (watchedArea_ && watched == watchedArea_->viewport()))) {
    // After the layout pass that this resize starts has placed the blocks.
    if (!shownUpdatePending_) {
      shownUpdatePending_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            shownUpdatePending_ = false;
            updateShownBlocks();
          },
          Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

// A day of hundreds of sessions is thousands of widgets; Qt walks every shown one on each scroll step. Blocks
// farther than a screen from the viewport are hidden (keeping their place), so a step costs what is near it.
void ScheduleDayView::updateShownBlocks() {
  QScrollArea* area = watchedArea_.data();
  if (!area || !area->widget()) {
    for (const auto& holder : holders_) {
      if (holder) static_cast<BlockHolder*>(holder.data())->attach();
    }
    return;
  }
  if (!parking_) parking_ = std::make_unique<QWidget>();
  parking_->setLocale(locale());
  const int height = area->viewport()->height();
  // Blocks come back as they scroll in and leave a quarter screen after they scrolled out, so that a block at
  // the edge does not come and go on every step.
  const int value = area->verticalScrollBar()->value();
  for (const auto& pointer : holders_) {
    auto* holder = static_cast<BlockHolder*>(pointer.data());
    if (!holder) continue;
    const int y = holder->mapTo(area->widget(), QPoint(0, 0)).y();
    const auto within = [&](int margin) {
      return y + holder->height() >= value - margin && y <= value + height + margin;
    };
    if (within(0)) {
      holder->attach();
    } else if (!within(height / 4)) {
      holder->park(parking_.get());
    }
  }
}

void ScheduleDayView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Texts are chosen when the blocks are built: a view built before it joined its window speaks again.
  if (event->type() == QEvent::LocaleChange && hasInput_) {
    if (parking_) parking_->setLocale(locale());
    rebuild();
  }
}

void ScheduleDayView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  watchScrollArea();
  updateShownBlocks();
  if (autoScrollPending_) scheduleAutoScroll();
}

void ScheduleDayView::scheduleAutoScroll() {
  if (!input_.isToday || autoScrolled_) return;
  autoScrollPending_ = true;
  if (!isVisible()) return;
  // After the frame that lays the day out: the line's place is known only then.
  autoScrollTimer_ = clockOf(this).singleShot(0ms, [this] { runAutoScroll(); });
}

void ScheduleDayView::runAutoScroll() {
  autoScrollPending_ = false;
  if (autoScrolled_ || !input_.isToday || !isVisible()) return;
  autoScrolled_ = true;
  scrollToNowLine();
}

void ScheduleDayView::scrollToNowLine() {
  if (ScheduleNowLine* line = nowLine()) ensureVisible(line, kNowLineAlignment);
}

void ScheduleDayView::scrollToEntry(int entryIndex) {
  const auto it = blockWidgets_.constFind(entryIndex);
  if (it == blockWidgets_.constEnd() || !*it) return;
  ensureVisible(it->data(), kEntryAlignment);
}

void ScheduleDayView::ensureVisible(QWidget* target, double alignment) {
  QScrollArea* area = scrollArea();
  if (!area || !area->widget()) return;
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // A parked block keeps its own layout: its place is its holder's plus the target's inside it.
  std::optional<int> top;
  if (area->widget()->isAncestorOf(target)) top = target->mapTo(area->widget(), QPoint(0, 0)).y();
  for (const auto& pointer : holders_) {
    auto* holder = static_cast<BlockHolder*>(pointer.data());
    if (top || !holder || !holder->block()) continue;
    QWidget* block = holder->block();
    if (block == target || block->isAncestorOf(target)) {
      top = holder->mapTo(area->widget(), QPoint(0, 0)).y() +
            (block == target ? 0 : target->mapTo(block, QPoint(0, 0)).y());
    }
  }
  if (!top) return;
  QScrollBar* bar = area->verticalScrollBar();
  const int viewport = area->viewport()->height();
  const int wanted = static_cast<int>(std::lround(*top - alignment * (viewport - target->height())));
  scrollFrom_ = bar->value();
  scrollTo_ = std::clamp(wanted, bar->minimum(), bar->maximum());
  if (scrollTo_ == scrollFrom_) return;
  scroll_ = std::make_unique<ClockAnimation>(clockOf(this), kScrollDuration);
  scroll_->setCurves(easeOutCubic, easeOutCubic);
  QPointer<QScrollBar> guarded(bar);
  scroll_->setOnTick([this, guarded] {
    if (!guarded) return;
    guarded->setValue(
        static_cast<int>(std::lround(scrollFrom_ + (scrollTo_ - scrollFrom_) * scroll_->curvedValue())));
  });
  scroll_->forward();
}

}  // namespace halvoren

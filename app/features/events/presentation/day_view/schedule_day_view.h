// ScheduleDayView: one day of an event's programme. Single sessions are grouped into cards of session rows,
// each choice slot of parallel seminars is drawn as a slot with its seminar cards; on today a live now line
// stands between the blocks or across the running one, and what is over is tinted.
//
//   auto* view = new ScheduleDayView(container, eventId, parent);
//   view->setOnOpenSession([this](const EventSession& s) { openSession(s.id); });
//   view->setOnToggleExpanded([this](qint64 slotId) { toggle(slotId); });
//   ScheduleDayView::Input in{.day = day, .entries = scheduleDayEntries(schedule, day.date), …};
//   view->setInput(in);          // a new day, new data or the page's state changed
//   view->setNow(now, isToday);  // the clock's minute tick: repaints only what moved
//   view->scrollToEntry(summary.firstNeedsChoiceIndex.value());
//
// The view is a column sized to its content; it scrolls the nearest scroll area that holds it. On today it
// scrolls the now line into view once after it is first shown (again when another day was shown, or when the
// day turns into today); scrolling by hand is kept until then. Sign-ups from a seminar card go through the
// session registration controllers of `container` and report in the window's toast.
//
// UI thread only. The container must outlive the view.
#pragma once

#include "app/features/events/domain/schedule/event_schedule_days.h"
#include "app/features/events/domain/schedule/schedule_blocks.h"
#include "app/features/events/presentation/day_view/schedule_choice_slot.h"

#include "foundation/async/timer.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace halvoren::foundation {
class ProviderContainer;
}  // namespace halvoren::foundation

namespace halvoren {

class ClockAnimation;
class ScheduleNowLine;
class ScheduleSessionRow;
class ScheduleChoiceSlot;
class ScheduleCrossedBlock;

class ScheduleDayView : public QWidget {
  Q_OBJECT

 public:
  struct Input {
    ScheduleDay day;
    QList<ScheduleEntry> entries;
    EventSchedule schedule;
    std::optional<EventMySchedule> mySchedule;
    bool myScheduleLoaded = false;  // slots show their status pill only then
    foundation::DateTime now;
    bool isToday = false;
    QSet<qint64> expandedSlots;
    QSet<qint64> conflictIds;
  };

  ScheduleDayView(foundation::ProviderContainer& container, qint64 eventId, QWidget* parent = nullptr);
  ~ScheduleDayView() override;

  void setInput(Input input);
  // The minute tick: moves the now line and the rows' time states; rebuilds only the blocks whose shape or
  // look changed.
  void setNow(const foundation::DateTime& now, bool isToday);
  const Input& input() const { return input_; }

  void setOnOpenSession(std::function<void(const EventSession&)> onOpenSession);
  void setOnToggleExpanded(std::function<void(qint64 slotId)> onToggleExpanded);
  void setOnOpenLocation(std::function<void(const EventLocation&)> onOpenLocation);

  // Scrolls the now line to 0.3 of the viewport's height (300 ms, ease-out); nothing off today.
  void scrollToNowLine();
  // Scrolls the block that starts at `entryIndex` to 0.2 of the viewport; nothing when no block starts there.
  void scrollToEntry(int entryIndex);

  // For the page and tests: the drawn now line (none off today) and the blocks as laid out.
  ScheduleNowLine* nowLine() const;
  const QList<ScheduleBlock>& blocks() const { return blocks_; }
  bool autoScrolled() const { return autoScrolled_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct RowRef {
    ScheduleSessionRow* row;
    int entryIndex;
  };
  void rebuild();
  void refreshLive();
  void scheduleAutoScroll();
  void runAutoScroll();
  void ensureVisible(QWidget* target, double alignment);
  QWidget* buildBlock(const ScheduleBlock& block, QWidget* parent);
  ScheduleChoiceSlot::Input slotInput(qint64 slotId) const;
  QScrollArea* scrollArea() const;
  void watchScrollArea();
  void updateShownBlocks();
  bool eventFilter(QObject* watched, QEvent* event) override;

  foundation::ProviderContainer& container_;
  qint64 eventId_;
  Input input_;
  bool hasInput_ = false;
  std::optional<NowLinePosition> position_;
  QList<ScheduleBlock> blocks_;
  QHash<int, QPointer<QWidget>> blockWidgets_;  // by first entry index
  QList<RowRef> rows_;
  QList<QPointer<ScheduleChoiceSlot>> slots_;
  QWidget* content_ = nullptr;
  // The holder of each block in the column; blocks far from the viewport wait in parking_, outside the window.
  QList<QPointer<QWidget>> holders_;
  std::unique_ptr<QWidget> parking_;
  bool shownUpdatePending_ = false;
  QPointer<QScrollArea> watchedArea_;
  QPointer<ScheduleNowLine> nowLine_;
  QPointer<ScheduleCrossedBlock> crossed_;
  QVBoxLayout* layout_;
  bool autoScrolled_ = false;
  bool autoScrollPending_ = false;
  std::function<void(const EventSession&)> onOpenSession_;
  std::function<void(qint64)> onToggleExpanded_;
  std::function<void(const EventLocation&)> onOpenLocation_;
  std::unique_ptr<ClockAnimation> scroll_;
  int scrollFrom_ = 0;
  int scrollTo_ = 0;
  foundation::Timer autoScrollTimer_;
};

}  // namespace halvoren

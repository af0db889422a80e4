// The bars of the event page around the day view:
// - ScheduleDaySummaryBar ("event-schedule-day-summary"): "Your day: 4 items · 1 slot with no pick"; tappable
//   with an arrow only when some slot still needs a pick, jumping to the first such slot.
// - ScheduleMyScheduleFailedBar ("event-schedule-my-failed"): "Couldn't load your sign-ups" with Retry
//   ("event-schedule-my-retry").
// - ScheduleNoScheduleStub ("event-schedule-no-days-stub" on its title): the event has no programme yet.
//
//   auto* bar = new ScheduleDaySummaryBar(summary, parent);
//   bar->setOnJump([view](int index) { view->scrollToEntry(index); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/events/domain/schedule/schedule_entries.h"
#include "app/l10n/events_schedule_strings.h"

#include <functional>

namespace halvoren {

class KitLabel;

class ScheduleDaySummaryBar : public TapTarget {
  Q_OBJECT

 public:
  explicit ScheduleDaySummaryBar(DaySummary summary, QWidget* parent = nullptr);

  void setSummary(DaySummary summary);
  void setOnJump(std::function<void(int entryIndex)> onJump);
  QString text() const;
  // Read as it shows ("Your day: 5 items · 1 to choose").
  QString accessibleText() const override { return text(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();

  DaySummary summary_;
  std::function<void(int)> onJump_;
  KitLabel* label_;
};

// The summary's sentence in the language of `texts`.
QString daySummaryText(const EventsScheduleStrings& texts, const DaySummary& summary);

class ScheduleMyScheduleFailedBar : public QWidget {
  Q_OBJECT

 public:
  explicit ScheduleMyScheduleFailedBar(std::function<void()> onRetry, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void build();
  std::function<void()> onRetry_;
};

class ScheduleNoScheduleStub : public QWidget {
  Q_OBJECT

 public:
  explicit ScheduleNoScheduleStub(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void build();
};

}  // namespace halvoren

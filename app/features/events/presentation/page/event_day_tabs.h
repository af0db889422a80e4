// EventDayTabs: the event page's strip of day pills, one per day of the programme, 6 px apart in a
// horizontally scrolling row with 16 px at the sides. Today reads "Today, Jun 5"; other days "Fri, Jun 6".
// The selected pill is highlighted and kept in view: whenever the selection changes the strip glides (250 ms,
// ease-out cubic) until the pill is centred. A tap on the
// selected pill calls onReselect, on any other onSelect.
//
//   auto* tabs = new EventDayTabs(this);
//   tabs->setOnSelect([this](const QDate& d) { select(d); });
//   tabs->setDays(days, selected, today);
//
// Keys: each pill "event-day-tab-YYYY-MM-DD". UI thread only.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class QScrollArea;

namespace halvoren {

class ClockAnimation;
class TapTarget;

// The label of a day's pill in the given language.
QString eventDayTabLabel(const QDate& day, const QDate& today, const QString& todayPrefix,
                         const QString& localeName);

class EventDayTabs : public QWidget {
  Q_OBJECT

 public:
  explicit EventDayTabs(QWidget* parent = nullptr);
  ~EventDayTabs() override;

  void setDays(const QList<QDate>& days, std::optional<QDate> selected, const QDate& today);
  void setOnSelect(std::function<void(const QDate&)> onSelect) { onSelect_ = std::move(onSelect); }
  void setOnReselect(std::function<void(const QDate&)> onReselect) { onReselect_ = std::move(onReselect); }

  TapTarget* pill(const QDate& day) const;
  QScrollArea* strip() const { return strip_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void tapped(const QDate& day);
  void revealSelected();

  QScrollArea* strip_;
  QWidget* row_;
  QHBoxLayout* rowLayout_;
  QList<QDate> days_;
  std::optional<QDate> selected_;
  QDate today_;
  QList<TapTarget*> pills_;
  std::function<void(const QDate&)> onSelect_;
  std::function<void(const QDate&)> onReselect_;
  std::unique_ptr<ClockAnimation> reveal_;
  int revealFrom_ = 0;
  int revealTo_ = 0;
};

}  // namespace halvoren

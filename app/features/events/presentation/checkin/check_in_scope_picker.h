// CheckInScopePicker: the list on which a volunteer ticks every post they cover: the desk (when offered),
// then the sessions nearest first with "Next up" on the nearest, a title filter once there are 8 posts or
// more, and "Start scanning", enabled while something is ticked. Confirming returns the ticked posts in the
// list's order (the desk first), also those the filter hides; nothing is ticked when it opens.
//
//   auto* picker = new CheckInScopePicker({.context = c, .now = now, .onConfirm = choose}, this);
//   picker->setNow(later);                     // order and "Next up" follow the clock; ticks stay
//
// Keys: "event-checkin-context-picker", "event-checkin-scope-cancel", "event-checkin-scope-search",
// "event-checkin-scope-desk", "event-checkin-scope-session-<id>", "event-checkin-scope-nearest",
// "event-checkin-scope-confirm", "event-checkin-scope-no-match", "event-checkin-scope-title". A language
// switch puts its words in the new language and keeps the ticks and the filter. UI thread only.
#pragma once

#include "app/features/events/domain/checkin/event_check_in_context.h"
#include "app/features/events/domain/checkin/event_check_in_target.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class HalvorenSearchField;
class KitLabel;
class KitTextButton;
class PrimaryButton;
class TextEditingController;

struct CheckInScopePickerArgs {
  EventCheckInContext context;
  foundation::DateTime now;
  std::function<void(QList<EventCheckInTarget>)> onConfirm;
  std::function<void()> onCancel;  // empty: no cancel button
};

class CheckInScopePicker : public QWidget {
  Q_OBJECT

 public:
  explicit CheckInScopePicker(CheckInScopePickerArgs args, QWidget* parent = nullptr);
  ~CheckInScopePicker() override;

  void setNow(const foundation::DateTime& now);
  void toggle(const EventCheckInTarget& target);
  // The posts in list order: the desk first, then the sessions nearest first.
  QList<EventCheckInTarget> options() const;
  QList<EventCheckInTarget> ticked() const;
  void confirm();
  const QString& query() const { return query_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuildList();
  void setQuery(const QString& text);

  CheckInScopePickerArgs args_;
  QList<EventCheckInTarget> selected_;  // insertion order
  QString query_;
  TextEditingController* search_ = nullptr;
  HalvorenSearchField* searchField_ = nullptr;
  KitLabel* title_;
  KitLabel* subtitle_;
  KitTextButton* cancel_ = nullptr;
  QWidget* listHost_;
  QVBoxLayout* listColumn_;
  PrimaryButton* confirm_;
};

}  // namespace halvoren

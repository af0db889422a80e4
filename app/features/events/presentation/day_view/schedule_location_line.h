// ScheduleLocationLine: the hall of a session on one line: a place icon and the hall's name; an off-site hall
// (one with an address) adds " · " and the address in the attention colour and a "Different address" pill.
// The whole line is one tap target that opens the hall's details.
//
//   auto* line = new ScheduleLocationLine(location, session.id, u"event-session"_s, TextStyles::footnote,
//                                         [](const QWidget* w) { return kitColors(w).labelSecondary; }, 14, row);
//   line->setOnOpen([this](const EventLocation& l) { openLocationSheet(l); });
//
// Keys: prefix + "-location-" + id (label), "-location-offsite-" + id (pill), "-location-tap-" + id (target).
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/events/domain/event_schedule.h"

#include <functional>

namespace halvoren {

class KitLabel;

class ScheduleLocationLine : public TapTarget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  ScheduleLocationLine(EventLocation location, qint64 ownerId, const QString& keyPrefix, TextStyle style,
                       ColorOf iconColor, int iconSize, QWidget* parent = nullptr);

  void setOnOpen(std::function<void(const EventLocation&)> onOpen);
  bool isOffsite() const { return offsite_; }
  QString labelText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EventLocation location_;
  bool offsite_ = false;
  ColorOf iconColor_;
  int iconSize_;
  KitLabel* label_;
};

}  // namespace halvoren

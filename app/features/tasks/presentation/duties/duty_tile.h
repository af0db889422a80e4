// DutyTile: one row of the rotation list: a 40 × 40 rounded tile with the rotation icon (accent while the
// rotation is active, tertiary while paused), the title and the status line ("Next: Anna · March 5, 09:00"
// or "Paused"), and at the end the next server's avatar, or a chevron when no one serves next or nothing
// runs. A tap runs its action.
//
//   auto* tile = new DutyTile(duty, peopleById, [this, id = duty.id] { openCard(id); }, list);
//
// Keyed "duty-tile-<id>". UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/ui/common/tap_target.h"
#include "app/features/tasks/domain/duty_template.h"
#include "app/l10n/tasks_duties_strings.h"

#include <QtCore/QHash>

#include <functional>

namespace halvoren {

// "Paused" for a paused rotation or one with no next run; else "Next: " + the next server's name (or
// "No one assigned"), " · " and the next run.
QString dutyStatusLine(const TasksDutiesStrings& localizations, const DutyTemplate& duty,
                       const QHash<qint64, PickerPerson>& people);
// The name of whoever serves next, or "No one assigned".
QString dutyNextServerName(const TasksDutiesStrings& localizations, const DutyTemplate& duty,
                           const QHash<qint64, PickerPerson>& people);
// The row ends in the next server's avatar: someone serves next, the rotation is active and has a next run.
bool dutyTileShowsAvatar(const DutyTemplate& duty);

class DutyTile : public TapTarget {
  Q_OBJECT

 public:
  DutyTile(const DutyTemplate& duty, const QHash<qint64, PickerPerson>& people, std::function<void()> onTap,
           QWidget* parent = nullptr);

  QString statusLine() const { return status_; }
  bool showsAvatar() const { return showsAvatar_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString status_;
  bool showsAvatar_ = false;
};

}  // namespace halvoren

// SessionSpeakerRow: a host or speaker of a session (key "session-speaker-" + id): the avatar with the
// speaker's photo or initials, the name and up to two lines of the bio. With a bio the row has a chevron
// and opens the bio sheet (showSpeakerBioSheet); without one it does nothing.
//
//   rows.append(new SessionSpeakerRow(speaker, photoUrlOf, this));
//
// UI thread only.
#pragma once

#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/events/domain/event_schedule_items.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

// The absolute thumbnail URL of a photo key at a pixel size; none for a key that is not an event media key.
using SpeakerPhotoUrl = std::function<std::optional<QString>(const std::optional<QString>& key, int size)>;

class SessionSpeakerRow : public HalvorenFormRow {
  Q_OBJECT

 public:
  SessionSpeakerRow(EventSpeaker speaker, SpeakerPhotoUrl photoUrl, QWidget* parent = nullptr);

  bool opensBio() const { return hasOnTap(); }

 private:
  EventSpeaker speaker_;
  SpeakerPhotoUrl photoUrl_;
};

// The sheet titled `title`, 0.7 of the window high, with `avatar` centred over the bio text
// ("speaker-bio-sheet", "speaker-bio-sheet-text"). Completes when it closes; takes `avatar`.
QCoro::Task<> showSpeakerBioSheet(QWidget* context, QWidget* avatar, QString bio, QString title);

}  // namespace halvoren

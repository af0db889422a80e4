// The words and tones of a board card's stage and of the status of the user's own submission, in the current
// language. Statuses are compared without regard to case; a status the client does not know is shown as it
// came, in the neutral tone.
//
//   const IdeaStatusView v = boardStatusView(u"planned"_s, IdeasBoardStrings::of(this));  // "In progress", info
//   ideaStatusView(u"ARCHIVED"_s, t);                                                    // "ARCHIVED", neutral
//
// Pure; UI thread (reads the catalogue).
#pragma once

#include <QtCore/QString>

namespace halvoren {

class IdeasBoardStrings;

enum class IdeaStatusTone { neutral, info, warning, success };

struct IdeaStatusView {
  QString label;
  IdeaStatusTone tone = IdeaStatusTone::neutral;

  bool operator==(const IdeaStatusView&) const = default;
};

// A stage of a public card: "OPEN", "PLANNED", "DONE", "RELEASED", "DECLINED".
IdeaStatusView boardStatusView(const QString& status, const IdeasBoardStrings& t);
// A status of the user's own submission: "NEW", "ACCEPTED", "MERGED", "SYNCED", "IN_PROGRESS", "CANCELLED",
// "SYNC_FAILED".
IdeaStatusView ideaStatusView(const QString& status, const IdeasBoardStrings& t);

}  // namespace halvoren

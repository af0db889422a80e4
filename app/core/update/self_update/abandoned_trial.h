// The trial of a staged release that its starter left behind. While the starter tries a staged release
// (".halvoren-update.<digest>.new"), it keeps a record beside it, ".halvoren-update.<digest>.trial": its own
// id and start time, then the release's ("<starter> <start> <release> <start>\n"). A starter ended by SIGKILL
// (an out-of-memory kill) can neither end a release that has not come up nor give the AppImage back; such a
// release would hang on holding the single-instance claim, and the AppImage started again would hand itself
// over to it and show nothing. So the next start of the AppImage ends it before it claims anything: TERM, then
// KILL for one that does not end by then.
//
//   endAbandonedTrials(image->file);   // at the start of a client that is not a trial itself
//
// A process is signalled only while it is the one the record names (its id and its start time: an id alone
// may since belong to another process), started as a trial of this AppImage (its environment names the
// AppImage as the place to take), its starter gone, and its staged file still there (a release that came up
// has moved that over the AppImage). A record whose starter is gone is removed; the staged release stays, to
// be offered again. Blocks for as long as a trial takes to end (bounded by `waits`); reads only the AppImage's
// folder and the /proc.
#pragma once

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <chrono>
#include <optional>

namespace halvoren {

// Where a staged release started by the starter is to move itself once its first screen has shown; the
// starter sets it for the release alone.
inline constexpr const char* kStagedReleasePlaceVariable = "HALVOREN_UPDATE_PLACE";

struct TrialRecord {
  qint64 starter = 0;
  quint64 starterStart = 0;  // clock ticks after boot, as the /proc gives them
  qint64 trial = 0;
  quint64 trialStart = 0;

  bool operator==(const TrialRecord&) const = default;
};

// The record's text read as four decimal numbers on one line; none for anything else.
std::optional<TrialRecord> trialRecordOf(QByteArrayView text);

struct TrialWaits {
  std::chrono::milliseconds afterTerm{3000};
  std::chrono::milliseconds afterKill{2000};
};

// Ends every trial left behind beside the AppImage at `appImage` (links are resolved); how many were ended.
int endAbandonedTrials(const QString& appImage, const QString& procRoot = QStringLiteral("/proc"),
                       TrialWaits waits = {});

}  // namespace halvoren

// VoiceComposerLabels: the texts of the composer's voice recording faces and of the record button's toasts,
// filled by the chat screen in the current language.
//
//   ChatComposerInputs in;
//   in.voiceLabels = VoiceComposerLabels::of(ChatComposerStrings::of(this));
//
// A plain value; copy freely, any thread once built.
#pragma once

#include <QtCore/QString>

namespace halvoren {

class ChatComposerStrings;

struct VoiceComposerLabels {
  QString holdToRecordLabel;
  QString slideToCancelHint;
  QString releaseToCancelHint;
  QString tooShortHint;
  QString micDeniedMessage;
  QString cancelLabel;

  static VoiceComposerLabels of(const ChatComposerStrings& strings);
  bool operator==(const VoiceComposerLabels&) const = default;
};

// The recording's elapsed time as minutes, a colon and two-digit seconds: whole seconds are truncated, the
// minutes are not limited to two digits, zero or less gives "0:00" (65 900 ms → "1:05").
QString formatRecordingElapsed(qint64 elapsedMs);

}  // namespace halvoren

// VoiceRecorderState: what the record button shows while a voice note is recorded; VoiceRecording: the note
// that a kept recording hands to the chat's send.
//
//   const VoiceRecorderState& s = container.read(voiceRecorderControllerProvider);
//   if (s.isRecording) showTimer(s.elapsedMs, s.waveform);
//
// Immutable values; UI thread only.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

struct VoiceRecorderState {
  bool isRecording = false;
  qint64 elapsedMs = 0;  // in steps of 100
  QList<int> waveform;   // every level 0..100 sampled so far, oldest first
  bool isCancelling = false;
  bool locked = false;  // started hands-free (a tap rather than a hold); fixed at start

  bool operator==(const VoiceRecorderState&) const = default;
};

struct VoiceRecording {
  QString path;
  qint64 durationMs = 0;
  QList<int> waveform;  // 0..100, at most 64 values

  bool operator==(const VoiceRecording&) const = default;
};

}  // namespace halvoren

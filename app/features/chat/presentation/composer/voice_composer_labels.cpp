#include "app/features/chat/presentation/composer/voice_composer_labels.h"

#include "app/l10n/chat_composer_strings.h"

namespace halvoren {

VoiceComposerLabels VoiceComposerLabels::of(const ChatComposerStrings& strings) {
  return {strings.composerHoldToRecord(), strings.composerSlideToCancel(), strings.composerReleaseToCancel(),
          strings.composerTooShort(),     strings.composerMicDenied(),     strings.composerCancel()};
}

QString formatRecordingElapsed(qint64 elapsedMs) {
  if (elapsedMs <= 0) return QStringLiteral("0:00");
  const qint64 seconds = elapsedMs / 1000;
  return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace halvoren

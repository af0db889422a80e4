#include "app/features/chat/domain/text/emoji_runs.h"

#include "app/core/utils/graphemes.h"

namespace halvoren {
namespace {

bool isEmojiCodePoint(char32_t c) {
  if (c == 0xFE0F || c == 0x20E3) return true;
  if (c >= 0x1F000 && c <= 0x1FAFF) return true;
  if (c >= 0x231A && c <= 0x231B) return true;
  if (c >= 0x23E9 && c <= 0x23F3) return true;
  if (c >= 0x23F8 && c <= 0x23FA) return true;
  if (c >= 0x25FD && c <= 0x25FE) return true;
  // The dingbats are emoji except the black rightwards arrow, which reads as text unless asked otherwise.
  if (c >= 0x2600 && c <= 0x27BF) return c != 0x27A1;
  if (c >= 0x2B1B && c <= 0x2B1C) return true;
  return c == 0x2B50 || c == 0x2B55;
}

}  // namespace

bool isEmojiCluster(const QString& cluster) {
  bool emoji = false;
  for (const char32_t c : cluster.toUcs4()) {
    if (c == 0xFE0E) return false;
    if (isEmojiCodePoint(c)) emoji = true;
  }
  return emoji;
}

QList<EmojiRun> splitEmojiRuns(const QString& text) {
  QList<EmojiRun> runs;
  for (const QString& cluster : graphemes(text)) {
    const bool emoji = isEmojiCluster(cluster);
    if (!runs.isEmpty() && runs.last().isEmoji == emoji) {
      runs.last().text += cluster;
    } else {
      runs.append(EmojiRun{cluster, emoji});
    }
  }
  return runs;
}

}  // namespace halvoren

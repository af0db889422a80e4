// MessageMediaLabels: the texts the media bodies of a message show — the voice and file captions, the byte
// units and the link hint — in the language of the screen that builds them.
//
//   const auto labels = MessageMediaLabels::of(ChatMessageViewsStrings::of(this));
//   formatFileSize(1536, labels);   // "1.5 KB" ("1.5 КБ" in Russian)
//
// A plain value; any thread once built (the catalogue is read on the UI thread).
#pragma once

#include <QtCore/QString>

namespace halvoren {

class ChatMessageViewsStrings;

struct MessageMediaLabels {
  QString voiceMessage;
  QString file;
  QString bytes;
  QString kilobytes;
  QString megabytes;
  QString gigabytes;
  QString tapToOpenLink;

  static MessageMediaLabels of(const ChatMessageViewsStrings& strings);
  bool operator==(const MessageMediaLabels&) const = default;
};

}  // namespace halvoren

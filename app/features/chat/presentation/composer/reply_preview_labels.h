// ReplyPreviewLabels: the words that stand for a message without text of its own ("Photo", "Poll", …) in
// reply previews, quotes and the pinned banner.
//
//   const auto labels = ReplyPreviewLabels::fromL10n(ChatComposerStrings::of(this));
//   labels.labelFor(u"IMAGE"_s);         // "Photo"; "ALBUM", "TEXT" or none give "Attachment"
//
// A plain value; any thread once built.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ChatComposerStrings;

struct ReplyPreviewLabels {
  QString photo;
  QString video;
  QString voice;
  QString file;
  QString poll;
  QString contact;
  QString question;
  QString link;
  QString attachment;

  static ReplyPreviewLabels fromL10n(const ChatComposerStrings& strings);
  QString labelFor(const std::optional<QString>& type) const;
  bool operator==(const ReplyPreviewLabels&) const = default;
};

}  // namespace halvoren

#include "app/features/chat/presentation/composer/reply_preview_labels.h"

#include "app/l10n/chat_composer_strings.h"

namespace halvoren {

ReplyPreviewLabels ReplyPreviewLabels::fromL10n(const ChatComposerStrings& s) {
  return {s.replyPreviewPhoto(),    s.replyPreviewVideo(), s.replyPreviewVoice(),
          s.replyPreviewFile(),     s.replyPreviewPoll(),  s.replyPreviewContact(),
          s.replyPreviewQuestion(), s.replyPreviewLink(),  s.replyPreviewAttachment()};
}

QString ReplyPreviewLabels::labelFor(const std::optional<QString>& type) const {
  if (!type) return attachment;
  if (*type == u"IMAGE") return photo;
  if (*type == u"VIDEO") return video;
  if (*type == u"VOICE") return voice;
  if (*type == u"FILE") return file;
  if (*type == u"POLL") return poll;
  if (*type == u"CONTACT_SHARED") return contact;
  if (*type == u"QUESTION") return question;
  if (*type == u"LINK") return link;
  return attachment;
}

}  // namespace halvoren

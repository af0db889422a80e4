#include "app/features/chat/presentation/post_composer/channel_post_draft.h"

#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"

#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kPostDraftArea = u"[ChannelPost]"_s;

}  // namespace

ChannelPostPayload ChannelPostDraft::payload() const {
  if (poll_) return ChannelPostPayload::poll;
  if (!media_.isEmpty()) return ChannelPostPayload::media;
  if (file_) return ChannelPostPayload::file;
  return ChannelPostPayload::none;
}

int ChannelPostDraft::addMedia(const QList<PendingMedia>& items) {
  const int room = mediaRoom();
  if (items.isEmpty() || room <= 0) return 0;
  file_.reset();
  poll_.reset();
  const int taken = std::min(room, int(items.size()));
  media_.append(items.mid(0, taken));
  return taken;
}

void ChannelPostDraft::attachFile(ChannelPostFile file) {
  media_.clear();
  poll_.reset();
  file_ = std::move(file);
}

void ChannelPostDraft::setPoll(PollDraft poll) {
  media_.clear();
  file_.reset();
  poll_ = std::move(poll);
}

void ChannelPostDraft::removeMedia(int index) {
  if (index >= 0 && index < media_.size()) media_.removeAt(index);
}

bool ChannelPostDraft::canProceed() const {
  return !text.trimmed().isEmpty() || payload() != ChannelPostPayload::none;
}

bool ChannelPostDraft::publish(ChatComposeSink& sink) const {
  if (!canProceed()) return false;
  const QString caption = text.trimmed();
  switch (payload()) {
    case ChannelPostPayload::poll:
      foundation::spawn(sink.sendPoll(poll_->question, poll_->options, poll_->multiChoice, poll_->anonymous),
                        kPostDraftArea);
      break;
    case ChannelPostPayload::media:
      switch (mediaSendRouteFor(media_)) {
        case MediaSendRoute::album:
          foundation::spawn(sink.sendAlbum(caption, media_), kPostDraftArea);
          break;
        case MediaSendRoute::video: {
          const PendingMedia& video = media_.first();
          foundation::spawn(sink.sendVideo(caption, video.durationMs, video.height.value_or(0),
                                           video.posterPath, video.path, video.width.value_or(0)),
                            kPostDraftArea);
          break;
        }
        case MediaSendRoute::image: {
          QList<PendingImage> images;
          for (const PendingMedia& m : media_) {
            images.append(PendingImage{m.bytes.value_or(QByteArray()), m.path, m.width, m.height});
          }
          foundation::spawn(sink.sendImage(caption, images), kPostDraftArea);
          break;
        }
      }
      break;
    case ChannelPostPayload::file:
      foundation::spawn(sink.sendFile(file_->bytes, caption, file_->name, file_->contentType),
                        kPostDraftArea);
      break;
    case ChannelPostPayload::none:
      foundation::spawn(sink.sendText(caption), kPostDraftArea);
      break;
  }
  return true;
}

}  // namespace halvoren

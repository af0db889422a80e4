// ChannelPostDraft: the post a channel publisher is writing — its text and at most one kind of payload beside
// it: up to ten photos and videos, or one file, or one poll. Adding one kind drops the others; removing one
// never brings another back. publish() hands the post to the channel's chat once, by its kind.
//
//   ChannelPostDraft draft;
//   draft.addMedia(picked);                     // clears the file and the poll; keeps at most ten items
//   if (draft.canProceed()) draft.publish(*sink);
//
// The text stays through every payload change; with a poll it is kept but not published. A value type; UI
// thread for publish().
#pragma once

#include "app/features/chat/application/outbox/pending_media.h"
#include "app/features/chat/presentation/message_menus/poll_composer_form.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

class ChatComposeSink;

struct ChannelPostFile {
  QByteArray bytes;
  QString contentType;
  QString name;
};

enum class ChannelPostPayload { none, media, file, poll };

class ChannelPostDraft {
 public:
  static constexpr int kMaxMedia = 10;

  QString text;

  const QList<PendingMedia>& media() const { return media_; }
  const std::optional<ChannelPostFile>& file() const { return file_; }
  const std::optional<PollDraft>& poll() const { return poll_; }
  ChannelPostPayload payload() const;
  // How many more media fit.
  int mediaRoom() const { return kMaxMedia - int(media_.size()); }

  // Appends the first items that fit and clears the file and the poll; with no item or no room nothing
  // changes. Answers how many were added.
  int addMedia(const QList<PendingMedia>& items);
  void attachFile(ChannelPostFile file);
  void setPoll(PollDraft poll);
  void removeMedia(int index);
  void removeFile() { file_.reset(); }
  void removePoll() { poll_.reset(); }

  // The trimmed text is not empty, or there is a payload.
  bool canProceed() const;
  // Hands the post to `sink` without waiting for the sends; false (and nothing sent) when it cannot proceed.
  bool publish(ChatComposeSink& sink) const;

 private:
  QList<PendingMedia> media_;
  std::optional<ChannelPostFile> file_;
  std::optional<PollDraft> poll_;
};

}  // namespace halvoren

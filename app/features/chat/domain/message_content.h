// MessageContent: what a chat message is (text, photo, video, album, voice note, file, link, poll, question,
// shared contact, system notice, or a kind this client does not know) with the data its bubble shows, and the
// three texts every kind gives: the one-line preview, the text to copy and the content after an edit.
//
//   MessageContent content = messageContentFromRawType(u"FILE"_s, caption, body);   //
//   message_content_reader.h if (const auto* poll = std::get_if<PollContent>(&content)) showPoll(*poll);
//   previewText(content);               // "📷 Sunset"
//   copyText(content);                  // none for voice, system and unsupported kinds
//   withEditedText(content, newText);   // the caption replaced; a poll stays as it is
//
// Values; any thread. Texts are never absent: a missing value reads as the empty text.
#pragma once

#include "app/core/people/contact_shared_content.h"
#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/chat/domain/system_message_meta.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

namespace api {
struct PollResponse;
}

struct TextContent {
  QString text;
  bool operator==(const TextContent&) const = default;
};

struct ImageContent {
  QString caption;
  bool operator==(const ImageContent&) const = default;
};

struct VideoContent {
  QString caption;
  qint64 durationMs = 0;
  qint64 width = 0;
  qint64 height = 0;
  bool operator==(const VideoContent&) const = default;
};

struct AlbumContent {
  QString caption;
  bool operator==(const AlbumContent&) const = default;
};

struct VoiceContent {
  qint64 durationMs = 0;
  QList<int> waveform;  // levels 0 to 32767
  bool operator==(const VoiceContent&) const = default;
};

struct FileContent {
  QString fileName;
  qint64 sizeBytes = 0;
  QString mimeType;
  QString caption;  // empty when the sender's text was only the file name
  bool operator==(const FileContent&) const = default;
};

struct LinkContent {
  QString url;
  QString text;
  QString title;
  QString description;
  QString siteName;
  bool operator==(const LinkContent&) const = default;
};

struct PollOption {
  qint64 optionId = 0;
  QString text;
  qint64 voteCount = 0;           // never negative
  QList<ChatUserPreview> voters;  // empty when the server names none (anonymous polls)
  bool operator==(const PollOption&) const = default;
};

struct PollContent {
  QString question;
  QList<PollOption> options;
  bool multiChoice = false;
  bool anonymous = false;
  bool closed = false;
  QSet<qint64> myVotes;
  qint64 totalVoters = 0;

  static PollContent fromResponse(const api::PollResponse& poll);
  // A new tally; the question and the multi-choice and anonymous flags never change.
  PollContent copyWith(QList<PollOption> newOptions, QSet<qint64> newMyVotes, qint64 newTotalVoters,
                       std::optional<bool> newClosed = std::nullopt) const;
  bool hasVoted() const { return !myVotes.isEmpty(); }
  bool operator==(const PollContent&) const = default;
};

struct QuestionAuthorSnapshot {
  std::optional<QString> firstName;
  std::optional<QString> lastName;
  std::optional<QString> username;
  bool operator==(const QuestionAuthorSnapshot&) const = default;
};

struct QuestionContent {
  QString text;
  std::optional<qint64> questionId;
  QString status;
  qint64 answersCount = 0;
  std::optional<QuestionAuthorSnapshot> author;
  bool operator==(const QuestionContent&) const = default;
};

struct SystemContent {
  QString text;  // usually a system message key ("system.group.renamed")
  std::optional<SystemMessageMeta> meta;
  bool operator==(const SystemContent&) const = default;
};

struct UnsupportedContent {
  QString rawType;  // the wire type as received
  bool operator==(const UnsupportedContent&) const = default;
};

using MessageContent = std::variant<TextContent, ImageContent, VideoContent, AlbumContent, VoiceContent,
                                    FileContent, LinkContent, PollContent, QuestionContent,
                                    ContactSharedContent, SystemContent, UnsupportedContent>;

// A one-line text for previews: a symbol of the kind, a space and its main text.
QString previewText(const MessageContent& content);
// The text the copy action puts on the clipboard; none for voice, system and unsupported content.
std::optional<QString> copyText(const MessageContent& content);
// The content after its text (or caption) was edited to `newText`; kinds without an editable text unchanged.
MessageContent withEditedText(const MessageContent& content, const QString& newText);

}  // namespace halvoren

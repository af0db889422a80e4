#include "app/features/chat/domain/message_content_reader.h"

#include "app/features/chat/domain/message_content_json.h"
#include "halvoren_api/model/chats_models.h"
#include "halvoren_api/model/messages_models.h"

namespace halvoren {

using foundation::Json;

namespace {

constexpr qint64 kWaveformLevelCap = 32767;

QList<PollOption> pollOptionsOfBody(const Json* body) {
  QList<PollOption> options;
  const Json* list = bodyValue(body, "options");
  if (!list || !list->is_array()) return options;
  for (const Json& element : *list) {
    if (!element.is_object()) continue;
    const auto optionId = bodyOptionalInt(&element, "optionId");
    if (!optionId) continue;
    options.append(PollOption{
        *optionId, bodyText(&element, "text"), std::max<qint64>(0, bodyInt(&element, "voteCount")), {}});
  }
  return options;
}

MessageContent pollOfBody(const Json* body) {
  PollContent poll;
  poll.question = bodyText(body, "question");
  poll.options = pollOptionsOfBody(body);
  poll.multiChoice = bodyBool(body, "multiChoice");
  poll.anonymous = bodyBool(body, "anonymous");
  poll.closed = bodyBool(body, "closed");
  const QList<qint64> votes = bodyIntList(body, "myVotes");
  poll.myVotes = QSet<qint64>(votes.begin(), votes.end());
  poll.totalVoters = bodyInt(body, "totalVoters");
  return poll;
}

MessageContent voiceOfBody(const Json* body) {
  VoiceContent voice{bodyInt(body, "durationMs"), {}};
  for (qint64 level : bodyIntList(body, "waveform", kWaveformLevelCap)) voice.waveform.append(int(level));
  return voice;
}

}  // namespace

SharedContactSnapshot SharedContactSnapshot::fromResponse(const api::MessageSharedContactPreview& contact) {
  return {contact.userId, contact.firstName, contact.lastNameInitial, contact.username, contact.avatarUrl};
}

QuestionSnapshot QuestionSnapshot::fromResponse(const api::QuestionMessageInfo& question) {
  QuestionSnapshot snapshot{question.questionId, question.status, question.answersCount, std::nullopt};
  if (question.author) {
    snapshot.author = QuestionAuthorSnapshot{question.author->firstName, question.author->lastName,
                                             question.author->username};
  }
  return snapshot;
}

MessageContent messageContentFromRawType(const QString& type, const QString& content, const Json* body,
                                         const std::optional<SharedContactSnapshot>& sharedContact,
                                         const std::optional<QuestionSnapshot>& question) {
  if (body && !body->is_object()) body = nullptr;
  if (type == u"TEXT") return TextContent{content};
  if (type == u"SYSTEM") return SystemContent{content, SystemMessageMeta::fromBody(body)};
  if (type == u"CONTACT_SHARED") {
    ContactSharedContent contact;
    if (sharedContact) {
      contact.userId = sharedContact->userId;
      contact.firstName = sharedContact->firstName;
      contact.lastNameInitial = sharedContact->lastNameInitial;
      contact.username = sharedContact->username;
      contact.avatarUrl = sharedContact->avatarUrl;
    } else {
      contact.userId = bodyInt(body, "userId");
    }
    return contact;
  }
  if (type == u"IMAGE") return ImageContent{content};
  if (type == u"ALBUM") return AlbumContent{content};
  if (type == u"VIDEO") {
    return VideoContent{content, bodyInt(body, "durationMs"), bodyInt(body, "width"),
                        bodyInt(body, "height")};
  }
  if (type == u"VOICE") return voiceOfBody(body);
  if (type == u"FILE") {
    FileContent file{bodyText(body, "fileName"), bodyInt(body, "sizeBytes"), bodyText(body, "mimeType"),
                     content};
    if (file.caption == file.fileName) file.caption.clear();
    return file;
  }
  if (type == u"LINK") {
    return LinkContent{bodyText(body, "url"), content, bodyText(body, "title"), bodyText(body, "description"),
                       bodyText(body, "siteName")};
  }
  if (type == u"POLL") return pollOfBody(body);
  if (type == u"QUESTION") {
    QuestionContent q{content, std::nullopt, QStringLiteral("OPEN"), 0, std::nullopt};
    if (question) {
      q.questionId = question->questionId;
      q.status = question->status;
      q.answersCount = question->answersCount;
      q.author = question->author;
    } else {
      q.questionId = bodyOptionalInt(body, "questionId");
    }
    return q;
  }
  return UnsupportedContent{type};
}

}  // namespace halvoren

// QuestionsRoutes: questions to the ministers of a church on the local test backend, and their answers.
//
//   POST /api/v1/workspaces/{slug}/questions   asks: 404 WORKSPACE.NOT_FOUND; 403 QUESTIONS.NOT_ENABLED when
//        the church's page does not take questions; 400 VALIDATION.FAILED for a blank message;
//        400 QUESTIONS.TOPIC_REQUIRED without a topic when the page has topics, 404 QUESTIONS.TOPIC_NOT_FOUND
//        for another; 429 QUESTIONS.RATE_LIMIT (payload kind "caller", a retry-after in seconds) past 5 in
//        10 minutes. A caller who is not yet in the church becomes its guest (membershipStatus CREATED).
//        The question arrives in the church's questions chat as a QUESTION message from the asker. A repeated
//        Idempotency-Key gets the first reply.
//   GET  /api/v1/users/me/questions?cursor=&size=   the caller's questions with their answers, newest first
//   GET  /api/v1/users/me/questions/{id}            one of them (404 QUESTIONS.NOT_FOUND for anyone else's)
//   POST /api/v1/questions/{id}/answers             a member of the questions chat answers with text, media
//        (the caller's confirmed chat uploads) or both: 403 MESSENGER.NOT_PARTICIPANT for anyone else,
//        400 VALIDATION.FAILED for neither; the question becomes ANSWERED, its message in the chat follows, and
//        "question.answered" goes to the chat's channel and to the asker's user channel
//   GET  /api/v1/media/question/{id}/{variant}      a medium of an answer, for the asker and the chat's members
//
//   QuestionsRoutes questions(chats, showcases, uploads);
//   questions.load(seed);                                   // demo_questions.json
//   if (auto reply = questions.route(call)) return *reply;
//
// Test equipment; UI thread only; the store, the showcases and the uploads outlive it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/church_showcase_routes.h"
#include "tests/support/backend/upload_routes.h"

#include <QtCore/QHash>

#include <map>
#include <optional>

namespace halvoren::testing {

struct BackendQuestionAnswer {
  qint64 id = 0;
  qint64 ministerUserId = 0;
  QString text;
  QList<qint64> mediaUploadIds;
  foundation::DateTime createdAt;
};

struct BackendQuestion {
  qint64 id = 0;
  qint64 workspaceId = 0;
  qint64 askerUserId = 0;
  QString text;
  std::optional<qint64> topicId;
  QString status;  // OPEN or ANSWERED
  foundation::DateTime createdAt;
  QList<BackendQuestionAnswer> answers;
  // Where the question arrived: the church's questions chat and the message there.
  std::optional<qint64> chatId;
  std::optional<qint64> messageId;
};

class QuestionsRoutes {
 public:
  static constexpr int pageSize = 20;
  static constexpr int questionsPerWindow = 5;
  static constexpr std::chrono::seconds rateWindow{600};

  QuestionsRoutes(ChatStore& chats, const ChurchShowcaseRoutes& showcases, const UploadRoutes& uploads)
      : chats_(chats), state_(chats.state()), showcases_(showcases), uploads_(uploads) {}

  // Reads "channels" (each church's questions chat: its title and its ministers, the first the owner) and
  // "questions" (with their answers) of the seed; seeded questions arrive in the chat without events.
  void load(const foundation::Json& seed);
  std::optional<BackendReply> route(const BackendCall& call);
  // Every question as its asker reads it, with the asker's id and its chat and message.
  foundation::Json inspect() const;

  std::map<qint64, BackendQuestion> questions;
  // workspace id → its questions chat
  QHash<qint64, qint64> channels;

 private:
  BackendReply ask(const BackendCall& call, const QString& slug);
  BackendReply mine(const BackendCall& call);
  BackendReply answer(const BackendCall& call, qint64 questionId);
  BackendReply media(const BackendCall& call, qint64 mediaUploadId);

  foundation::Json questionJson(const BackendQuestion& question) const;
  foundation::Json messageQuestionJson(const BackendQuestion& question) const;
  std::optional<QString> topicTitle(const BackendQuestion& question) const;
  // Puts the question into its church's chat: `seeding` adds it without events.
  void deliver(BackendQuestion& question, bool seeding);

  ChatStore& chats_;
  BackendState& state_;
  const ChurchShowcaseRoutes& showcases_;
  const UploadRoutes& uploads_;
  QHash<qint64, QList<foundation::DateTime>> asked_;  // user → when they asked, within the window
  QHash<QString, BackendReply> idempotentReplies_;    // "<user>:<key>" → the first reply
  qint64 nextQuestionId_ = 1;
  qint64 nextAnswerId_ = 1;
};

}  // namespace halvoren::testing

// MyQuestion: one question the user asked the ministers of a church, with the answers given so far. The list
// of the user's questions keeps only those of its own church by workspaceSlug.
//
//   MyQuestion q = MyQuestion::fromResponse(reply);
//   if (q.status == u"ANSWERED") showAnswers(q.answers);
//
// A value; any thread.
#pragma once

#include "app/features/questions/domain/question_answer.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

namespace api {
struct MyQuestionResponse;
}  // namespace api

struct MyQuestion {
  qint64 id = 0;
  QString questionText;
  // "OPEN" while waiting, "ANSWERED" once answered, any other word unchanged.
  QString status;
  // Local time.
  foundation::DateTime createdAt;
  std::optional<QString> workspaceName;
  std::optional<QString> workspaceSlug;
  // Trimmed; absent when blank.
  std::optional<QString> topicTitle;
  QList<QuestionAnswer> answers;

  static MyQuestion fromResponse(const api::MyQuestionResponse& reply);

  bool operator==(const MyQuestion&) const = default;
};

// One page of the user's questions, in the server's order.
struct MyQuestionsPage {
  bool hasMore = false;
  QList<MyQuestion> items;
  std::optional<QString> nextCursor;
  bool operator==(const MyQuestionsPage&) const = default;
};

}  // namespace halvoren

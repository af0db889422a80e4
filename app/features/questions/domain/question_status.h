// QuestionStatus: the two tests on a question's status word that the status chip, the plate and the chat's
// question bubble read. A word that is neither is neither open nor answered.
//
//   if (QuestionStatus::isOpen(question.status)) showWaiting();
//
// Pure; any thread.
#pragma once

#include <QtCore/QStringView>

namespace halvoren {

struct QuestionStatus {
  // The status is exactly "OPEN".
  static bool isOpen(QStringView status);
  // The status is exactly "ANSWERED".
  static bool isAnswered(QStringView status);
};

}  // namespace halvoren

#include "app/features/questions/domain/question_status.h"

namespace halvoren {

bool QuestionStatus::isOpen(QStringView status) { return status == u"OPEN"; }

bool QuestionStatus::isAnswered(QStringView status) { return status == u"ANSWERED"; }

}  // namespace halvoren

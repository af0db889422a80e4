#include "app/features/chat/domain/question_author.h"

#include <QtCore/QStringList>

namespace halvoren {

QString questionAuthorDisplayName(const QuestionAuthorSnapshot& author) {
  QStringList parts;
  for (const std::optional<QString>& name : {author.firstName, author.lastName}) {
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) parts.append(trimmed);
  }
  const QString joined = parts.join(u' ');
  if (!joined.isEmpty()) return joined;
  return author.username.value_or(QString()).trimmed();
}

}  // namespace halvoren

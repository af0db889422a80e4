#include "app/features/share_receive/domain/share_task_prefill.h"

#include "app/core/utils/graphemes.h"

#include <QtCore/QStringList>

namespace halvoren {

namespace {

QString shareTaskWithoutTrailingSpace(QString text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  text.truncate(end);
  return text;
}

}  // namespace

QString cutShareTaskTitle(const QString& line) {
  if (line.size() <= kShareTaskTitleLimit) return line;
  QString cut = truncateToUtf16Units(line, kShareTaskTitleLimit);
  qsizetype lastSpace = -1;
  for (qsizetype i = cut.size() - 1; i >= 0; --i) {
    if (cut.at(i).isSpace()) {
      lastSpace = i;
      break;
    }
  }
  if (lastSpace > kShareTaskTitleWordFloor) cut.truncate(lastSpace);
  return shareTaskWithoutTrailingSpace(cut);
}

ShareTaskPrefill ShareTaskPrefill::of(const SharedPayload& payload) {
  ShareTaskPrefill prefill;
  QStringList parts;
  const QString text = payload.texts.join(u'\n').trimmed();
  if (!text.isEmpty()) {
    const qsizetype lineBreak = text.indexOf(u'\n');
    const QString firstLine = (lineBreak < 0 ? text : text.left(lineBreak)).trimmed();
    prefill.title = cutShareTaskTitle(firstLine);
    if (prefill.title.size() < firstLine.size()) parts.append(firstLine);
    if (lineBreak >= 0) {
      const QString rest = text.mid(lineBreak + 1).trimmed();
      if (!rest.isEmpty()) parts.append(rest);
    }
  }
  for (const QUrl& url : payload.urls) parts.append(url.toString());
  const QString description = parts.join(u'\n').trimmed();
  if (!description.isEmpty()) {
    prefill.description = description.size() > kShareTaskDescriptionLimit
                              ? truncateToUtf16Units(description, kShareTaskDescriptionLimit)
                              : description;
  }
  return prefill;
}

}  // namespace halvoren

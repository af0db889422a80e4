#include "app/features/chat/domain/text/mention_names.h"

#include "app/features/chat/domain/text/mention_matches.h"

#include "app/l10n/received_text.h"

namespace halvoren {

QString mentionDisplayText(const QString& handle, const QHash<QString, QString>& names) {
  const auto it = names.constFind(handle.toLower());
  // The name is drawn inside the message beside the rest of its text, which it must not turn around.
  if (it != names.constEnd() && !it->trimmed().isEmpty()) return u'@' + receivedRun(*it);
  return u'@' + handle;
}

QString applyMentionNames(const QString& text, const QHash<QString, QString>& names) {
  if (text.isEmpty() || names.isEmpty()) return text;
  QString out;
  int position = 0;
  for (const MentionMatch& m : findMentions(text)) {
    out += QStringView(text).mid(position, m.start - position);
    out += mentionDisplayText(m.handle, names);
    position = m.end;
  }
  out += QStringView(text).mid(position);
  return out;
}

}  // namespace halvoren

#include "app/l10n/received_text.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

}  // namespace

bool isDirectionControl(char16_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

bool isLineBreak(char16_t c) {
  return (c >= 0x000A && c <= 0x000D) || (c >= 0x001C && c <= 0x001E) || c == 0x0085 || c == 0x2028 ||
         c == 0x2029;
}

bool standsForAnObject(char16_t c) { return c >= 0xFFF9 && c <= 0xFFFC; }

QString withDirectionControlsReplaced(const QString& text) {
  QString shown = text;
  for (QChar& c : shown) {
    if (isDirectionControl(c.unicode())) c = u'_';
  }
  return shown;
}

QString receivedRun(const QString& text) {
  if (text.isEmpty()) return text;
  QString run;
  run.reserve(text.size() + 2);
  run.append(QChar(kFirstStrongIsolate));
  for (const QChar c : text) {
    if (isDirectionControl(c.unicode()) || standsForAnObject(c.unicode())) {
      run.append(u'_');
    } else if (isLineBreak(c.unicode())) {
      run.append(u' ');
    } else {
      run.append(c);
    }
  }
  run.append(QChar(kPopDirectionalIsolate));
  return run;
}

QString receivedRuns(const QStringList& texts, QStringView separator) {
  QString joined;
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    if (!joined.isEmpty()) joined.append(separator);
    joined.append(receivedRun(text));
  }
  return joined;
}

QString namedLine(const QString& name, const QString& text) {
  if (name.isEmpty()) return receivedRun(text);
  if (text.isEmpty()) return receivedRun(name);
  return receivedRun(name) + u": "_s + receivedRun(text);
}

}  // namespace halvoren

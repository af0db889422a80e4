#include "app/features/chat/domain/chat_message_file_name.h"

#include "app/l10n/received_text.h"

#include <QtCore/QStringList>

namespace halvoren {

namespace {

constexpr int kMaxFileNameBytes = 200;

// Characters that change how a name reads without showing themselves: the controls of bidirectional text
// (U+202A-U+202E, U+2066-U+2069 and the marks U+200E, U+200F, U+061C), which change the order in which it
// shows, so that "photo\u202Egpj.exe" reads as "photoexe.jpg", the invisible marks (U+200B-U+200D, U+2060),
// which hide where a name differs from another, the control characters and the line and paragraph breaks
// (NEL, U+2028, U+2029), which break it into lines, and the characters that stand for an object or an
// annotation (U+FFF9-U+FFFC), which draw it over what stands beside it.
bool hidesOrReordersName(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || u == 0x7F || isDirectionControl(u) || isLineBreak(u) || standsForAnObject(u) ||
         (u >= 0x200B && u <= 0x200D) || u == 0x2060;
}

// Besides those, what Windows refuses in a file name.
bool refusedInFileName(QChar c) { return hidesOrReordersName(c) || QStringView(u"\\/:*?\"<>|").contains(c); }

// CON, PRN, AUX, NUL, COM0-9, LPT0-9 (with the superscript digits ¹²³ too), CONIN$ and CONOUT$ open a device
// on Windows whatever follows the first dot, in any letter case.
bool isWindowsDeviceName(const QString& name) {
  QString stem = name.section(u'.', 0, 0);
  while (stem.endsWith(u' ')) stem.chop(1);
  stem = stem.toUpper();
  if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL" || stem == u"CONIN$" ||
      stem == u"CONOUT$")
    return true;
  if (stem.size() != 4 || !(stem.startsWith(u"COM") || stem.startsWith(u"LPT"))) return false;
  const char16_t digit = stem[3].unicode();
  return (digit >= u'0' && digit <= u'9') || digit == u'\u00B9' || digit == u'\u00B2' || digit == u'\u00B3';
}

int utf8Length(char32_t codePoint) {
  if (codePoint <= 0x7F) return 1;
  if (codePoint <= 0x7FF) return 2;
  if (codePoint <= 0xFFFF) return 3;
  return 4;
}

// The code points of `text`, each with the number of UTF-16 units it takes.
struct CodePoint {
  char32_t value;
  qsizetype units;
};

QList<CodePoint> codePointsOf(const QString& text) {
  QList<CodePoint> points;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      points.append({QChar::surrogateToUcs4(c, text[i + 1]), 2});
      ++i;
    } else {
      points.append({c.unicode(), 1});
    }
  }
  return points;
}

int utf8LengthOf(const QString& text) {
  int bytes = 0;
  for (const CodePoint& p : codePointsOf(text)) bytes += utf8Length(p.value);
  return bytes;
}

// The longest start of `text` within `budget` UTF-8 bytes, cut between code points.
QString leadingBytes(const QString& text, int budget) {
  int bytes = 0;
  qsizetype at = 0;
  for (const CodePoint& p : codePointsOf(text)) {
    if (bytes + utf8Length(p.value) > budget) break;
    bytes += utf8Length(p.value);
    at += p.units;
  }
  return text.left(at);
}

QString clampFileName(const QString& name) {
  if (utf8LengthOf(name) <= kMaxFileNameBytes) return name;
  // The last suffix is what the system opens a file by: a clamped name keeps it whole, so that cutting never
  // uncovers an inner one ("report.exe.txt" must not end as "report.exe").
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot <= 0) return leadingBytes(name, kMaxFileNameBytes);
  const QString stem = name.left(dot);
  const QString extension = name.mid(dot);
  if (const int extensionBytes = utf8LengthOf(extension); extensionBytes < kMaxFileNameBytes) {
    const QString kept = leadingBytes(stem, kMaxFileNameBytes - extensionBytes);
    if (!kept.isEmpty()) return kept + extension;
  }
  // A suffix too long to keep whole is cut at its own end, after its dot and at most half the budget of the
  // stem. Blanks right after the dot go first: a kept part of only blanks would be dropped with the trailing
  // blanks, uncovering the stem's own suffix.
  const QString keptStem = leadingBytes(stem, kMaxFileNameBytes / 2);
  QString suffix = extension.mid(1);
  qsizetype start = 0;
  while (start < suffix.size() && suffix.at(start).isSpace()) ++start;
  suffix = suffix.mid(start);
  return keptStem + u'.' + leadingBytes(suffix, kMaxFileNameBytes - utf8LengthOf(keptStem) - 1);
}

// Windows drops dots and blanks at the end of a name, which would uncover the suffix before them.
QString withoutTrailingDotsAndBlanks(QString name) {
  while (!name.isEmpty() && (name.endsWith(u'.') || name.back().isSpace())) name.chop(1);
  return name;
}

}  // namespace

QString sanitizeAttachmentFileName(const QString& name) {
  QString unified = name;
  unified.replace(u'\\', u'/');
  const QStringList segments = unified.split(u'/', Qt::SkipEmptyParts);
  if (segments.isEmpty()) return QString();
  QString safe = segments.last().trimmed();
  for (QChar& c : safe) {
    if (refusedInFileName(c)) c = u'_';
  }
  safe = safe.trimmed();
  // Dots and blanks in turn: ". ." must not end as ".", the folder itself.
  qsizetype start = 0;
  while (start < safe.size() && (safe[start] == u'.' || safe[start].isSpace())) ++start;
  safe = withoutTrailingDotsAndBlanks(clampFileName(withoutTrailingDotsAndBlanks(safe.mid(start).trimmed())));
  // Judged after clamping too: a stem cut short for a long suffix could become "CON".
  if (safe.isEmpty() || isWindowsDeviceName(safe)) return QString();
  return safe;
}

QString readableFileName(const QString& name) {
  QString shown = name;
  for (QChar& c : shown) {
    if (hidesOrReordersName(c)) c = u'_';
  }
  return shown;
}

QString receivedFileName(const QString& name) {
  const QString safe = sanitizeAttachmentFileName(name);
  if (!safe.isEmpty()) return safe;
  // The type the sender named: the last suffix of the name's last segment, as sanitising reads them.
  QString unified = name;
  unified.replace(u'\\', u'/');
  const QStringList segments = unified.split(u'/', Qt::SkipEmptyParts);
  const QString last =
      segments.isEmpty() ? QString() : withoutTrailingDotsAndBlanks(segments.last().trimmed());
  const qsizetype dot = last.lastIndexOf(u'.');
  const QString fallback = QStringLiteral("file");
  if (dot < 0) return fallback;
  const QString typed = sanitizeAttachmentFileName(fallback + last.mid(dot));
  return typed.isEmpty() ? fallback : typed;
}

}  // namespace halvoren

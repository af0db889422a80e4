#include "app/features/chat/domain/chat_message_file_name.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

namespace halvoren {

namespace {

constexpr int kMaxFileNameBytes = 200;
constexpr qsizetype kMaxExtensionUnits = 16;

bool refusedInFileName(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || u == 0x7F || QStringView(u"\\/:*?\"<>|").contains(c);
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 open a device on Windows whatever follows the first dot.
bool isWindowsDeviceName(const QString& name) {
  QString stem = name.section(u'.', 0, 0);
  while (stem.endsWith(u' ')) stem.chop(1);
  stem = stem.toUpper();
  if (stem == u"CON" || stem == u"PRN" || stem == u"AUX" || stem == u"NUL") return true;
  return stem.size() == 4 && (stem.startsWith(u"COM") || stem.startsWith(u"LPT")) && stem[3] >= u'1' &&
         stem[3] <= u'9';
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

bool hasSurrogatePair(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) return true;
  }
  return false;
}

QString clampFileName(const QString& name) {
  // Up to 200 UTF-16 units without a surrogate pair is at most 600 bytes, but file systems count characters
  // there; only names that may hold 4-byte characters or are long are measured in bytes.
  if (name.size() <= kMaxFileNameBytes && !hasSurrogatePair(name)) return name;
  if (utf8LengthOf(name) <= kMaxFileNameBytes) return name;
  QString extension;
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0 && name.size() - dot <= kMaxExtensionUnits) extension = name.mid(dot);
  const QString stem = name.left(name.size() - extension.size());
  const int budget = kMaxFileNameBytes - utf8LengthOf(extension);
  QString kept;
  int bytes = 0;
  qsizetype at = 0;
  for (const CodePoint& p : codePointsOf(stem)) {
    if (bytes + utf8Length(p.value) > budget) break;
    bytes += utf8Length(p.value);
    kept += stem.mid(at, p.units);
    at += p.units;
  }
  const QString result = kept + extension;
  if (!result.isEmpty()) return result;
  const QList<CodePoint> first = codePointsOf(name);
  return name.left(first.isEmpty() ? 0 : first.first().units);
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
  safe = safe.mid(start).trimmed();
  if (safe.isEmpty() || isWindowsDeviceName(safe)) return QString();
  return clampFileName(safe);
}

QString fileUnderOriginalName(const QString& filePath, const QString& name,
                              const QString& temporaryDirectory) {
  const QString safe = sanitizeAttachmentFileName(name);
  if (safe.isEmpty() || QFileInfo(filePath).fileName() == safe) return filePath;
  QTemporaryDir folder(QDir(temporaryDirectory).filePath(QStringLiteral("halvoren_shareXXXXXX")));
  if (!folder.isValid()) return filePath;
  const QString copy = folder.filePath(safe);
  if (!QFile::copy(filePath, copy)) return filePath;  // the empty folder goes with `folder`
  folder.setAutoRemove(false);
  return copy;
}

}  // namespace halvoren

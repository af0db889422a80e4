// Fuzz target of the treatment of received text joined to other text (receivedRun, receivedRuns, namedLine):
// whatever a name and the words beside it hold, the line holds no direction control but the isolates it adds,
// each opened one closed in order, and no line or paragraph break; it keeps every other character of both in
// order; and the text the client writes after a name is laid out as if the name were not there: in a
// paragraph of the line's own direction, "…: 4276 1234" stays left to right with its digits in order
// (Unicode's bidirectional algorithm as ICU runs it). No run holds an interlinear annotation mark or the
// object replacement character (U+FFF9-U+FFFC), which lay what follows over the line or draw a box the
// client never placed; and a received file's name as it is drawn and as it leaves the client
// (readableFileName, receivedFileName) breaks no line: no LF, NEL, U+2028 or U+2029 is kept in it.
//
// The input is a name and the words, split at the first U+0000: UTF-8 when the first byte is even, UTF-16
// code units (little endian) after that byte when it is odd, so that every character of the Basic
// Multilingual Plane is as near as any other. A broken property prints the input and aborts.
#include "app/features/chat/domain/chat_message_file_name.h"
#include "app/l10n/received_text.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <unicode/ubidi.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

QString escaped(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
      out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
    else
      out += c;
  }
  return out;
}

[[noreturn]] void broken(const char* what, const QString& name, const QString& words, const QString& line) {
  std::fprintf(stderr, "received text: %s\n  name  %s\n  words %s\n  line  %s\n", what,
               escaped(name).toUtf8().constData(), escaped(words).toUtf8().constData(),
               escaped(line).toUtf8().constData());
  std::abort();
}

QString inputText(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  if ((data[0] & 1) == 0)
    return QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  QString text;
  for (size_t i = 1; i + 1 < size; i += 2) text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
  return text;
}

// What a received text must still show: each control and each character that stands for an object as "_",
// each break as a space, all else as it was.
QString visible(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (halvoren::isDirectionControl(c.unicode()) || halvoren::standsForAnObject(c.unicode()))
      c = u'_';
    else if (halvoren::isLineBreak(c.unicode()))
      c = u' ';
  }
  return out;
}

// The line holds no control but isolates that close in the order they open and all close, and no break;
// without its isolates it reads `shown`.
void expectSetApart(const QString& line, const QString& shown, const QString& name, const QString& words) {
  int depth = 0;
  QString rest;
  for (const QChar c : line) {
    if (c == QChar(kFirstStrongIsolate)) {
      ++depth;
      continue;
    }
    if (c == QChar(kPopDirectionalIsolate)) {
      if (--depth < 0) broken("an isolate closed that was not opened", name, words, line);
      continue;
    }
    if (halvoren::isDirectionControl(c.unicode())) broken("a direction control left in", name, words, line);
    if (halvoren::isLineBreak(c.unicode())) broken("a line break left in", name, words, line);
    if (halvoren::standsForAnObject(c.unicode()))
      broken("an annotation mark or an object replacement left in", name, words, line);
    rest += c;
  }
  if (depth != 0) broken("an isolate left open", name, words, line);
  if (rest != shown) broken("characters lost, added or moved", name, words, line);
}

// After the name, the client's ": 4276 1234" resolves to left to right in a paragraph whose direction the
// name does not decide.
void expectTextAfterKeepsItsOrder(const QString& name) {
  const QString after = u": 4276 1234"_s;
  const QString line = halvoren::receivedRun(name) + after;
  std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
  UErrorCode status = U_ZERO_ERROR;
  ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(line.utf16()), int32_t(line.size()),
                UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) broken("ICU refused the line", name, after, line);
  if (ubidi_getParaLevel(bidi.get()) != 0)
    broken("the name decided the paragraph's direction", name, after, line);
  for (qsizetype i = line.size() - after.size(); i < line.size(); ++i) {
    if (ubidi_getLevelAt(bidi.get(), int32_t(i)) != 0)
      broken("the text after the name turned around", name, after, line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString input = inputText(data, size);
  const qsizetype split = input.indexOf(QChar(0));
  const QString name = split < 0 ? input : input.left(split);
  const QString words = split < 0 ? QString() : input.mid(split + 1);

  const QString run = halvoren::receivedRun(name);
  if (name.isEmpty() != run.isEmpty()) broken("an empty run for a text, or a run for none", name, words, run);
  if (!run.isEmpty() &&
      (run.front() != QChar(kFirstStrongIsolate) || run.back() != QChar(kPopDirectionalIsolate)))
    broken("the run is not one isolate from end to end", name, words, run);
  expectSetApart(run, visible(name), name, words);

  const QString line = halvoren::namedLine(name, words);
  QString shown = visible(name);
  if (!name.isEmpty() && !words.isEmpty()) shown += u": "_s;
  shown += visible(words);
  expectSetApart(line, shown, name, words);

  const QString list = halvoren::receivedRuns({name, words, name}, u", ");
  QStringList parts;
  for (const QString& part : {name, words, name}) {
    if (!part.isEmpty()) parts << visible(part);
  }
  expectSetApart(list, parts.join(u", "_s), name, words);

  expectTextAfterKeepsItsOrder(name);

  for (const QString& fileName : {halvoren::readableFileName(name), halvoren::receivedFileName(name)}) {
    for (const QChar c : fileName) {
      if (halvoren::isLineBreak(c.unicode())) broken("a file's name breaks its line", name, words, fileName);
    }
  }
  return 0;
}

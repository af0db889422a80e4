// Fuzz target of the shown host: whatever follows "https://", the host and the whole address the client
// shows hold no direction control and nothing that draws nothing or ends the line, and a host shown decoded
// (not in its ASCII form) holds in each label beyond ASCII only letters, spacing marks, decimal digits and
// "-": no mark drawn on a letter (non-spacing or enclosing), which would hide in it as a dot above hides in
// "i", no small capital and no letter that passes for two plain ones.
//
// The input is the text after the scheme: UTF-8 when its first byte is even, UTF-16 code units (little
// endian) after that byte when it is odd, so that every character of the Basic Multilingual Plane is as near
// as any other. A broken property prints the input's host and aborts.
#include "app/core/utils/shown_host.h"
#include "app/l10n/received_text.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <unicode/uchar.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace Qt::StringLiterals;

[[noreturn]] void broken(const char* what, const QUrl& url, const QString& shown) {
  std::fprintf(stderr, "shown host: %s\n  host %s\n  shown %s\n", what,
               url.host(QUrl::FullyEncoded).toUtf8().constData(), shown.toUtf8().constData());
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

bool isLabelCharacter(char32_t c) {
  return c == u'-' || (U_GET_GC_MASK(UChar32(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK)) != 0;
}

// A letter, not a mark: a combining small capital (U+1DDB) is drawn small above another letter.
bool isSmallCapital(char32_t c) {
  if ((U_GET_GC_MASK(UChar32(c)) & U_GC_L_MASK) == 0) return false;
  char name[96];
  UErrorCode status = U_ZERO_ERROR;
  u_charName(UChar32(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
  return U_SUCCESS(status) && std::string_view(name).find("SMALL CAPITAL") != std::string_view::npos;
}

// ꜳ ꜵ ꜷ ꜹ ꜻ ꜽ ꝏ and the digraphs ʣ ʦ ʪ ʫ ȸ ȹ: letters that read as two plain ones.
bool readsAsTwoLetters(char32_t c) {
  return (c >= 0xA733 && c <= 0xA73D && (c & 1)) || c == 0xA74F || c == 0x02A3 || c == 0x02A6 ||
         c == 0x02AA || c == 0x02AB || c == 0x0238 || c == 0x0239;
}

// A mark drawn on the letter before it, which the letter may hide ("l" U+031B is "l" at the client's size).
bool isMarkOnALetter(char32_t c) {
  const auto category = u_charType(UChar32(c));
  return category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK;
}

bool holdsDirectionControl(const QString& text) {
  for (const QChar c : text) {
    if (halvoren::isDirectionControl(c.unicode())) return true;
  }
  return false;
}

bool holdsUnseenOrLineBreak(const QString& text) {
  for (const uint c : text.toUcs4()) {
    if (u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return true;
    const auto category = u_charType(UChar32(c));
    if (category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR || category == U_CONTROL_CHAR)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QUrl url(u"https://"_s + inputText(data, size));
  if (!url.isValid()) return 0;
  const QString shown = halvoren::shownHostOf(url);
  const QString address = halvoren::shownAddressOf(url);
  if (holdsDirectionControl(shown)) broken("a direction control in the host", url, shown);
  if (holdsDirectionControl(address)) broken("a direction control in the address", url, address);
  if (holdsUnseenOrLineBreak(shown)) broken("an unseen character or a line break in the host", url, shown);
  if (holdsUnseenOrLineBreak(address))
    broken("an unseen character or a line break in the address", url, address);
  if (shown == url.host(QUrl::FullyEncoded) || shown.contains(u':')) return 0;
  for (const QString& label : shown.split(u'.')) {
    const QList<uint> points = label.toUcs4();
    bool beyondAscii = false;
    for (const uint c : points) beyondAscii = beyondAscii || c > 0x7F;
    if (!beyondAscii) continue;
    for (const uint c : points) {
      if (!isLabelCharacter(c)) broken("a character that is no letter, mark, digit or \"-\"", url, shown);
      if (isSmallCapital(c)) broken("a small capital", url, shown);
      if (readsAsTwoLetters(c)) broken("a letter that reads as two", url, shown);
      if (isMarkOnALetter(c)) broken("a mark on a letter, which may hide in it", url, shown);
    }
  }
  return 0;
}

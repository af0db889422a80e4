#include "app/core/utils/shown_host.h"

#include "app/l10n/received_text.h"

#include <QtCore/QStringList>

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/uspoof.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

namespace halvoren {

namespace {

struct SpoofCheckerClose {
  void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
};
using SpoofChecker = std::unique_ptr<USpoofChecker, SpoofCheckerClose>;

SpoofChecker openChecker() {
  UErrorCode status = U_ZERO_ERROR;
  SpoofChecker checker(uspoof_open(&status));
  if (U_FAILURE(status)) return nullptr;
  // One script per label (Han with the Japanese or Korean scripts counts as one), no invisible characters,
  // digits of one system, no mark that the letter before it hides (a dot above on "i" or "j"; every mark
  // drawn on its letter is refused before, holdsMarkOnALetter).
  uspoof_setChecks(checker.get(),
                   USPOOF_RESTRICTION_LEVEL | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS | USPOOF_HIDDEN_OVERLAY,
                   &status);
  uspoof_setRestrictionLevel(checker.get(), USPOOF_SINGLE_SCRIPT_RESTRICTIVE);
  if (U_FAILURE(status)) return nullptr;
  return checker;
}

const UChar* utf16(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

bool isAscii(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7F) return false;
  }
  return true;
}

// Whether the label holds only letters, combining marks, decimal digits and "-", what IDNA2008 itself allows
// in a label. A slash, a colon or a dot of another block ("∕" U+2215, "꞉" U+A789, "·" U+00B7) or a fraction
// ("¼") would read as the address's own punctuation: "www.paypal.com∕signin.evil.de" as a page of paypal.com.
bool holdsOnlyLabelCharacters(const QString& label) {
  constexpr uint32_t kAllowed = U_GC_L_MASK | U_GC_M_MASK | U_GC_ND_MASK;
  const QList<uint> points = label.toUcs4();
  return std::all_of(points.begin(), points.end(),
                     [](uint c) { return c == u'-' || (U_GET_GC_MASK(UChar32(c)) & kAllowed) != 0; });
}

// The one script of the label's letters, Common and Inherited marks left out.
UScriptCode scriptOf(const QString& label) {
  UScriptCode found = USCRIPT_COMMON;
  for (qsizetype i = 0; i < label.size();) {
    char32_t c = label.at(i).unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < label.size() && label.at(i + 1).isLowSurrogate()) {
      c = QChar::surrogateToUcs4(label.at(i), label.at(i + 1));
      i += 2;
    } else {
      ++i;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(UChar32(c), &status);
    if (U_FAILURE(status) || script == USCRIPT_COMMON || script == USCRIPT_INHERITED) continue;
    found = script;
  }
  return found;
}

// Letters of Latin outside ASCII that the skeleton gives for Greek and Cyrillic look-alikes and that read as
// the plain letter beside them: "οκ" has the skeleton "oĸ", "τοκ" "ᴛoĸ", "αρριε" "appiꞓ". Letters that read
// as themselves ("ʍ", "ᴎ", "ƅ" of "мир" or "сеть") are not among them.
bool readsAsPlainLatin(char32_t c) {
  static constexpr char32_t kPlainLooking[] = {
      0x0138,  // ĸ
      0x0131,  // ı
      0x0251,  // ɑ
      0x025B,  // ɛ
      0x0261,  // ɡ
      0x0269,  // ɩ
      0x028F,  // ʏ
      0x1D04,  // ᴄ
      0x1D0F,  // ᴏ
      0x1D1B,  // ᴛ
      0x1D1C,  // ᴜ
      0x1D20,  // ᴠ
      0x1D21,  // ᴡ
      0x1D22,  // ᴢ
      0xA731,  // ꜱ
      0xA793,  // ꞓ
  };
  if (c <= 0x7F) return true;
  return std::find(std::begin(kPlainLooking), std::end(kPlainLooking), c) != std::end(kPlainLooking);
}

// Whether a label in another script than Latin reads as a Latin one: each letter of its skeleton (each
// letter replaced by the one it is confused with) is a plain Latin letter or one that reads as such.
bool imitatesLatin(USpoofChecker* checker, const QString& label) {
  const UScriptCode script = scriptOf(label);
  if (script == USCRIPT_LATIN || script == USCRIPT_COMMON) return false;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      uspoof_getSkeleton(checker, 0, utf16(label), int32_t(label.size()), nullptr, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return true;
  QString skeleton(length, QChar());
  status = U_ZERO_ERROR;
  uspoof_getSkeleton(checker, 0, utf16(label), int32_t(label.size()),
                     reinterpret_cast<UChar*>(skeleton.data()), length, &status);
  if (U_FAILURE(status)) return true;
  const QList<uint> points = skeleton.toUcs4();
  return std::all_of(points.begin(), points.end(), [](uint c) { return readsAsPlainLatin(char32_t(c)); });
}

// Whether the label holds a mark drawn on a letter rather than beside it (a non-spacing or an enclosing
// mark). Qt decodes a label only when it is in NFC, where a letter and a mark that have a precomposed form
// ("ü", "й", "ά") are one character; a mark left over has none with its letter and may sit inside the
// glyph at the client's size: "l" U+031B (a horn) "inkedin", "wiki" U+0307 "pedia" (a dot that the dot of
// "i" hides), "j" U+0317 "ava" (an acute below) read as the plain address. The scripts that write such marks
// in their words (Thai's tone marks, Devanagari's virama) show in ASCII with them: which of their marks a
// reader tells apart at that size is not for a rule of one script to say.
bool holdsMarkOnALetter(const QString& label) {
  constexpr uint32_t kDrawnOnTheLetter = U_GC_MN_MASK | U_GC_ME_MASK;
  const QList<uint> points = label.toUcs4();
  return std::any_of(points.begin(), points.end(),
                     [](uint c) { return (U_GET_GC_MASK(UChar32(c)) & kDrawnOnTheLetter) != 0; });
}

// What the character `c` is confused with (its skeleton), or nothing where ICU cannot tell.
std::optional<QString> skeletonOf(USpoofChecker* checker, uint c) {
  const char32_t character = char32_t(c);
  const QString text = QString::fromUcs4(&character, 1);
  UChar skeleton[8];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length =
      uspoof_getSkeleton(checker, 0, utf16(text), int32_t(text.size()), skeleton, 8, &status);
  if (U_FAILURE(status)) return std::nullopt;
  return QString(reinterpret_cast<const QChar*>(skeleton), length);
}

// Whether a letter of Latin outside ASCII in `label` passes for a plain one: its skeleton is a single letter
// that reads as plain Latin, as "ɡ" (U+0261) does for "g" and "ɑ" (U+0251) for "a", so that "gooɡle.com"
// would read as another address. Accented letters have the mark in their skeleton ("ü" is "u" and U+0308)
// and ligatures two letters ("œ" is "oe"): they read as themselves.
bool holdsPlainLatinLookAlike(USpoofChecker* checker, const QString& label) {
  const QList<uint> points = label.toUcs4();
  for (const uint c : points) {
    if (c <= 0x7F) continue;
    UErrorCode status = U_ZERO_ERROR;
    if (uscript_getScript(UChar32(c), &status) != USCRIPT_LATIN || U_FAILURE(status)) continue;
    const std::optional<QString> skeleton = skeletonOf(checker, c);
    if (!skeleton) return true;
    if (skeleton->size() == 1 && readsAsPlainLatin(char32_t(skeleton->at(0).unicode()))) return true;
  }
  return false;
}

// Whether a letter or mark of no script of its own passes for a character that parts an address: "ː"
// (U+02D0, a letter to Unicode) reads as ":", U+1D16D (a mark) as ".".
bool holdsAddressPunctuationLookAlike(USpoofChecker* checker, const QString& label) {
  const QList<uint> points = label.toUcs4();
  for (const uint c : points) {
    if (c <= 0x7F) continue;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(UChar32(c), &status);
    if (U_FAILURE(status) || (script != USCRIPT_COMMON && script != USCRIPT_INHERITED)) continue;
    const std::optional<QString> skeleton = skeletonOf(checker, c);
    if (!skeleton) return true;
    const auto parts = [](QChar s) { return QStringView(u":/.?#@\\").contains(s); };
    if (std::any_of(skeleton->begin(), skeleton->end(), parts)) return true;
  }
  return false;
}

// Whether a letter imitates others without being one that a language writes: a small capital of any script
// ("ᴀᴘᴘʟᴇ" reads as "APPLE", Greek "ᴨ" as "Π") or a Latin ligature or digraph that passes for two plain
// letters ("ꜳ" for "aa", "ʦ" for "ts", "ȸ" for "db"). "œ" and "æ" pass for two as well, but French and Danish
// write them: they are among the letters Unicode recommends for identifiers.
bool holdsImitatingLetter(USpoofChecker* checker, const QString& label) {
  UErrorCode status = U_ZERO_ERROR;
  const USet* recommended = uspoof_getRecommendedSet(&status);
  if (U_FAILURE(status)) return true;
  const QList<uint> points = label.toUcs4();
  for (const uint c : points) {
    if (c <= 0x7F || (U_GET_GC_MASK(UChar32(c)) & U_GC_L_MASK) == 0) continue;
    char name[96];
    status = U_ZERO_ERROR;
    u_charName(UChar32(c), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status)) return true;
    const std::string_view named(name);
    if (named.find("SMALL CAPITAL") != std::string_view::npos) return true;
    status = U_ZERO_ERROR;
    if (uscript_getScript(UChar32(c), &status) != USCRIPT_LATIN || U_FAILURE(status)) continue;
    if (uset_contains(recommended, UChar32(c))) continue;
    if (named.find("DIGRAPH") != std::string_view::npos || named.find("LIGATURE") != std::string_view::npos) {
      return true;
    }
    const std::optional<QString> skeleton = skeletonOf(checker, c);
    if (!skeleton) return true;
    const auto plain = [](QChar s) { return (s >= u'a' && s <= u'z') || (s >= u'A' && s <= u'Z'); };
    if (skeleton->size() >= 2 && std::all_of(skeleton->begin(), skeleton->end(), plain)) return true;
  }
  return false;
}

// Whether the decoded `label` could pass for another one under a top-level domain of `topScript` (Latin for
// an ASCII one). A label in the script of its top-level domain reads as what that registry allows: "хор.рф"
// is a choir in Russian, not "xop".
bool mayMislead(USpoofChecker* checker, const QString& label, UScriptCode topScript) {
  if (!holdsOnlyLabelCharacters(label) || holdsAddressPunctuationLookAlike(checker, label)) return true;
  if (holdsImitatingLetter(checker, label) || holdsMarkOnALetter(label)) return true;
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_check2(checker, utf16(label), int32_t(label.size()), nullptr, &status);
  if (U_FAILURE(status) || failed != 0) return true;
  if (holdsPlainLatinLookAlike(checker, label)) return true;
  if (scriptOf(label) == topScript) return false;
  return imitatesLatin(checker, label);
}

// Whether `c` draws nothing where it stands (U+200B, U+2060, a soft hyphen, a variation selector) or ends the
// line (U+2028, U+2029, a control): inside an address the first would make it read as a shorter one, the
// second would go on on a line of its own that reads as the client's.
bool isUnseenOrBreaksTheLine(char32_t c) {
  return u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         (U_GET_GC_MASK(UChar32(c)) & (U_GC_ZL_MASK | U_GC_ZP_MASK | U_GC_CC_MASK)) != 0;
}

// `text` with its direction controls replaced and what would not show as itself left in its encoded form
// ("%E2%80%8B"), which names it and keeps the address as it is.
QString shownAsWritten(const QString& text) {
  const QString replaced = withDirectionControlsReplaced(text);
  QString shown;
  shown.reserve(replaced.size());
  for (qsizetype i = 0; i < replaced.size();) {
    const qsizetype length =
        replaced.at(i).isHighSurrogate() && i + 1 < replaced.size() && replaced.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
    const QStringView character = QStringView(replaced).mid(i, length);
    const char32_t c =
        length == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
    if (isUnseenOrBreaksTheLine(c)) {
      shown += QString::fromLatin1(QUrl::toPercentEncoding(character.toString()));
    } else {
      shown += character;
    }
    i += length;
  }
  return shown;
}

}  // namespace

QString shownHostOf(const QUrl& url) {
  const QString ascii = url.host(QUrl::FullyEncoded);
  // Every registry's labels are decoded, not only those of Qt's list (which leaves out ".fr", where
  // "façade.fr" is what its registry allows): the checks below judge each label on its own letters.
  const QString decoded = QUrl::fromAce(ascii.toLatin1(), QUrl::IgnoreIDNWhitelist);
  const QString shown = decoded.isEmpty() ? url.host(QUrl::FullyDecoded) : decoded;
  // An IPv6 host has no labels to judge; its zone id is any text, where a direction control would turn the
  // rest around ("fe80::1%" U+202E "moc.elgoog" reads as "fe80::1%google.com"). Controls, even of ASCII,
  // reach a host too (a zone id, the "[v1.…]" of a future address): each host is shown as written.
  if (shown.contains(u':')) return shownAsWritten(shown);
  if (isAscii(shown)) return shownAsWritten(shown);
  const SpoofChecker checker = openChecker();
  if (!checker) return ascii;
  const QStringList labels = shown.split(u'.', Qt::SkipEmptyParts);
  if (labels.isEmpty()) return ascii;
  const QString& top = labels.last();
  const UScriptCode topScript = isAscii(top) ? USCRIPT_LATIN : scriptOf(top);
  for (const QString& label : labels) {
    if (!isAscii(label) && mayMislead(checker.get(), label, topScript)) return ascii;
  }
  return shownAsWritten(shown);
}

QString shownAddressOf(const QUrl& url) {
  if (url.host().isEmpty()) return shownAsWritten(url.toDisplayString());
  QString shown = url.scheme().isEmpty() ? QString() : url.scheme() + QStringLiteral("://");
  const QString host = shownHostOf(url);
  // An IPv6 host keeps its brackets, without which its last group would read as the port, and so does a
  // future address ("[v1.paypal.com]"), which would read as a name.
  const QString authority = url.authority(QUrl::FullyEncoded);
  const bool bracketed = authority.mid(authority.lastIndexOf(u'@') + 1).startsWith(u'[');
  shown += bracketed || host.contains(u':') ? u'[' + host + u']' : host;
  if (url.port() != -1) shown += u':' + QString::number(url.port());
  // The user info is left out: "https://bank.example@other.example/" would read as the bank's address.
  // A direction control in the path, the query or the fragment would turn what follows it around:
  // "/%E2%80%AEfdp.exe" reads as "/exe.pdf".
  return shown + shownAsWritten(url.toDisplayString(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

}  // namespace halvoren

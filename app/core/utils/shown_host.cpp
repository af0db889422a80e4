#include "app/core/utils/shown_host.h"

#include <QtCore/QStringList>

#include <unicode/uscript.h>
#include <unicode/uspoof.h>
#include <unicode/utf16.h>

#include <memory>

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
  // digits of one system.
  uspoof_setChecks(checker.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS,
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

// Whether a label in another script than Latin reads as a Latin one: its skeleton (each letter replaced by
// the one it is confused with) is plain ASCII.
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
  return isAscii(skeleton);
}

// Whether the decoded `label` could pass for another one.
bool mayMislead(USpoofChecker* checker, const QString& label) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t failed = uspoof_check2(checker, utf16(label), int32_t(label.size()), nullptr, &status);
  if (U_FAILURE(status) || failed != 0) return true;
  return imitatesLatin(checker, label);
}

}  // namespace

QString shownHostOf(const QUrl& url) {
  const QString shown = url.host(QUrl::FullyDecoded);
  if (isAscii(shown)) return shown;
  const QString ascii = url.host(QUrl::FullyEncoded);
  const SpoofChecker checker = openChecker();
  if (!checker) return ascii;
  for (const QString& label : shown.split(u'.')) {
    if (!isAscii(label) && mayMislead(checker.get(), label)) return ascii;
  }
  return shown;
}

}  // namespace halvoren

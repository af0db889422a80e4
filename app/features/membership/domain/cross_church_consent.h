// CrossChurchConsent: the proof of which consent text a user accepted before writing to a person of another
// church: the fixed version "1.0.0" and the SHA-256 of the exact UTF-8 text shown (64 lower-case hex digits),
// so the hash differs by language and by church.
//
//   const QString text = crossChurchConsentText(strings, churchName);   // the text the view shows
//   CrossChurchConsent consent = buildCrossChurchConsent(text);          // sent with the request
//
// Plain value and a pure function; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

inline constexpr auto kCrossChurchConsentVersion = "1.0.0";

struct CrossChurchConsent {
  QString version;
  QString textHash;
  bool operator==(const CrossChurchConsent&) const = default;
};

CrossChurchConsent buildCrossChurchConsent(const QString& text);

}  // namespace halvoren

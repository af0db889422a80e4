// AppVersion: the running build's package version and build number.
//
//   AppVersion v{u"1.4.0"_s, u"57"_s};
//   v.display();   // "1.4.0 (57)"  — shown to the user
//   v.header();    // "1.4.0+57"    — the "X-App-Version" header
//
// A value type; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct AppVersion {
  QString version;
  // May be empty.
  QString buildNumber;

  // The version alone when there is no build number.
  QString display() const {
    return buildNumber.isEmpty() ? version : version + QStringLiteral(" (") + buildNumber + QLatin1Char(')');
  }
  // Always with the "+", also when the build number is empty: the server parses the form as is.
  QString header() const { return version + QLatin1Char('+') + buildNumber; }

  bool operator==(const AppVersion&) const = default;
};

}  // namespace halvoren

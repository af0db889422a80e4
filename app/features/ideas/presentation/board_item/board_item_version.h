// Whether the running application is older than the version that shipped a board card's change, and the
// running version itself. The release banner of a card says "update the app" only when isVersionOlder holds.
//
//   isVersionOlder(u"1.2"_s, u"1.2.1"_s);        // true
//   isVersionOlder(u"1.10.0"_s, u"1.9.9"_s);     // false: pieces compare as numbers
//   isVersionOlder(u"2.0.0+15"_s, u"2.0.1"_s);   // true: the build after "+" is ignored
//   isVersionOlder(u"3-beta"_s, u"4"_s);         // false: an unreadable version is never older
//
// Pure; any thread. The provider is UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

bool isVersionOlder(const QString& current, const QString& target);

// The running application's version as "1.2.3+45" (the build number after "+" when there is one); none when
// the package version could not be read.
extern const foundation::Provider<std::optional<QString>> currentAppVersionProvider;

}  // namespace halvoren

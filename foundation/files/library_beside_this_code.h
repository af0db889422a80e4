// libraryBesideThisCode: the path of a library of ours that is opened at run time (QLibrary), in the folder
// of the binary this code is linked into: the application library's folder in the client, a test binary's
// folder in its tests. The build puts each such library there.
//
//   QLibrary library(libraryBesideThisCode(u"halvoren_phone"_s));   // ".../halvoren_phone.so" (".dll")
//
// Any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren::foundation {

QString libraryBesideThisCode(const QString& baseName);

}  // namespace halvoren::foundation

#include "foundation/phone/phone_number_parser.h"

#include "foundation/files/library_beside_this_code.h"
#include "foundation/phone/phone_number_library_entry.h"

#include <QtCore/QLibrary>
#include <QtCore/QtDebug>

namespace foundation {

namespace {

PhoneNumberLibraryEntry openPhoneNumberLibrary() {
  // Never unloaded: its numbering plans stay loaded for the next number.
  QLibrary library(halvoren::foundation::libraryBesideThisCode(QStringLiteral("halvoren_phone")));
  if (!library.load()) {
    qWarning("[Phone] numbers cannot be checked: %s", qUtf8Printable(library.errorString()));
    return nullptr;
  }
  auto entry = reinterpret_cast<PhoneNumberLibraryEntry>(library.resolve(kPhoneNumberLibraryEntryName));
  if (!entry)
    qWarning("[Phone] numbers cannot be checked: %s is not this build's", qUtf8Printable(library.fileName()));
  return entry;
}

}  // namespace

std::optional<ParsedPhoneNumber> parsePhoneNumber(const QString& text, const QString& defaultRegion) {
  // Opened once, by whichever thread asks first (a function's static is made once).
  static const PhoneNumberLibraryEntry entry = openPhoneNumberLibrary();
  if (!entry) return std::nullopt;
  return entry(text, defaultRegion);
}

}  // namespace foundation

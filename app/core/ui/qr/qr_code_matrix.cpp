#include "app/core/ui/qr/qr_code_matrix.h"

#include "app/core/ui/qr/entry/qr_code_library_entry.h"

#include "foundation/async/debug_print.h"
#include "foundation/files/library_beside_this_code.h"

#include <QtCore/QLibrary>

namespace halvoren {

namespace {

QrCodeLibraryEntry openQrCodeLibrary(const char* entryName) {
  // Never unloaded: the next card encodes with it too.
  QLibrary library(foundation::libraryBesideThisCode(QStringLiteral("halvoren_qr")));
  if (!library.load()) {
    foundation::debugPrint(QStringLiteral("[QrCode] QR codes cannot be drawn: ") + library.errorString());
    return nullptr;
  }
  auto entry = reinterpret_cast<QrCodeLibraryEntry>(library.resolve(entryName));
  if (!entry) {
    foundation::debugPrint(QStringLiteral("[QrCode] QR codes cannot be drawn: ") + library.fileName() +
                           QStringLiteral(" is not this build's"));
  }
  return entry;
}

std::optional<QrCodeMatrix> encodeWith(QrCodeLibraryEntry entry, const QString& text) {
  if (!entry) return std::nullopt;
  QrCodeMatrix matrix;
  matrix.dark = entry(text.toUtf8(), &matrix.version, &matrix.width);
  if (matrix.dark.isEmpty()) return std::nullopt;
  return matrix;
}

}  // namespace

std::optional<QrCodeMatrix> encodeQrCodeH(const QString& text) {
  // Opened once, by whichever thread asks first (a function's static is made once).
  static const QrCodeLibraryEntry entry = openQrCodeLibrary(kQrCodeLibraryEntryName);
  return encodeWith(entry, text);
}

std::optional<QrCodeMatrix> encodeQrCodeM(const QString& text) {
  static const QrCodeLibraryEntry entry = openQrCodeLibrary(kQrCodeLibraryEntryNameM);
  return encodeWith(entry, text);
}

}  // namespace halvoren

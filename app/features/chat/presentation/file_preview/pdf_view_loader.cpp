#include "app/features/chat/presentation/file_preview/pdf_view_loader.h"

#include "foundation/async/debug_print.h"
#include "foundation/files/library_beside_this_code.h"

#include <QtCore/QLibrary>

namespace halvoren {

namespace {

PdfViewLibraryEntry openPdfViewLibrary() {
  // Never unloaded: the views it made run its code.
  QLibrary library(foundation::libraryBesideThisCode(QStringLiteral("halvoren_pdf")));
  if (!library.load()) {
    foundation::debugPrint(QStringLiteral("[FilePreview] PDF documents show as cards: ") +
                           library.errorString());
    return nullptr;
  }
  auto entry = reinterpret_cast<PdfViewLibraryEntry>(library.resolve(kPdfViewLibraryEntryName));
  if (!entry) {
    foundation::debugPrint(QStringLiteral("[FilePreview] PDF documents show as cards: ") +
                           library.fileName() + QStringLiteral(" is not this build's"));
  }
  return entry;
}

}  // namespace

QWidget* openPdfView(const QString& path, const PdfViewLook& look, QWidget* parent) {
  static const PdfViewLibraryEntry entry = openPdfViewLibrary();
  return entry ? entry(path, look, parent) : nullptr;
}

}  // namespace halvoren

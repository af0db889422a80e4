// The entry point of the PDF view library (file_preview/pdf_library): Qt Pdf and its widgets, built as a
// library of its own and opened by the first PDF shown, so that a start never loads them.
//
//   auto make = reinterpret_cast<PdfViewLibraryEntry>(library.resolve(kPdfViewLibraryEntryName));
//   QWidget* view = make(path, PdfViewLook{background, 16}, parent);   // null: not a readable PDF
//
// Built together with the program from the same sources; never unloaded (the views run its code). UI thread.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

class QWidget;

namespace halvoren {

struct PdfViewLook {
  // The screen's background, around and between the pages.
  QColor background;
  // Room around the pages and between them.
  int padding = 0;
};

// A view of every page of the PDF at `path`, fitted to its width, owned by `parent` and named
// "file-preview-pdf"; null (and nothing left behind) when the file does not load as a PDF.
using PdfViewLibraryEntry = QWidget* (*)(const QString& path, const PdfViewLook& look, QWidget* parent);
// Named with the layout's version: a library of another layout is not opened.
inline constexpr char kPdfViewLibraryEntryName[] = "halvoren_make_pdf_view_1";

}  // namespace halvoren

// openPdfView: the file preview's view of a PDF, made by the PDF view library (pdf_view_library_entry.h),
// which the first call opens from the folder of the binary holding this code.
//
//   if (QWidget* view = openPdfView(path, PdfViewLook{colors(this).background, 16}, this)) return view;
//   return makeCard();   // not a readable PDF, or no library (said once on the debug console)
//
// UI thread only.
#pragma once

#include "app/features/chat/presentation/file_preview/pdf_entry/pdf_view_library_entry.h"

namespace halvoren {

QWidget* openPdfView(const QString& path, const PdfViewLook& look, QWidget* parent);

}  // namespace halvoren

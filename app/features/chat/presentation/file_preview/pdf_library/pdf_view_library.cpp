#include "app/features/chat/presentation/file_preview/pdf_entry/pdf_view_library_entry.h"

#include <QtPdf/QPdfDocument>
#include <QtPdfWidgets/QPdfView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

extern "C" Q_DECL_EXPORT QWidget* halvoren_make_pdf_view_1(const QString& path,
                                                           const halvoren::PdfViewLook& look,
                                                           QWidget* parent) {
  // The document outlives its view inside one holder (a document closing under a half-destroyed view crashes
  // the view), and is made first so that it also goes first.
  auto* holder = new QWidget(parent);
  auto* document = new QPdfDocument(holder);
  if (document->load(path) != QPdfDocument::Error::None) {
    delete holder;
    return nullptr;
  }
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  auto* view = new QPdfView(holder);
  view->setObjectName(QStringLiteral("file-preview-pdf"));
  view->setDocument(document);
  view->setPageMode(QPdfView::PageMode::MultiPage);
  view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  // The pages lie on the screen's own background, with room around them so that their edges show.
  QPalette palette = view->palette();
  palette.setColor(QPalette::Dark, look.background);
  palette.setColor(QPalette::Window, look.background);
  view->setPalette(palette);
  view->setFrameShape(QFrame::NoFrame);
  view->setDocumentMargins(QMargins(look.padding, look.padding, look.padding, look.padding));
  view->setPageSpacing(look.padding);
  column->addWidget(view);
  return holder;
}

#include "app/features/chat/presentation/file_preview/pdf_view_loader.h"

#include "foundation/async/debug_print.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

// The view comes from the library the build puts beside the test binary; a file that is not a PDF gives none
// and leaves nothing under the parent, so that the preview shows the file's card.
TEST(PdfViewLoaderTest, APdfOpensInTheLibrarysViewAndAnythingElseGivesNone) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(u"two pages.pdf"_s);
  {
    QPdfWriter writer(pdf);
    QPainter painter(&writer);
    painter.drawText(100, 100, u"first"_s);
    writer.newPage();
    painter.drawText(100, 100, u"second"_s);
  }
  const QString notPdf = dir.filePath(u"report.pdf"_s);
  QFile text(notPdf);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("%PDF-1.4 and then nothing");
  text.close();

  foundation::DebugPrintCapture printed;
  QWidget parent;
  QWidget* view = openPdfView(pdf, PdfViewLook{Qt::white, 16}, &parent);
  ASSERT_NE(view, nullptr) << printed.lines().join(u'\n').toStdString();
  EXPECT_EQ(view->parent(), &parent);
  EXPECT_NE(view->findChild<QWidget*>(u"file-preview-pdf"_s), nullptr);

  for (const QString& path : {notPdf, dir.filePath(u"missing.pdf"_s)}) {
    const qsizetype children = parent.children().size();
    EXPECT_EQ(openPdfView(path, PdfViewLook{Qt::white, 16}, &parent), nullptr) << path.toStdString();
    EXPECT_EQ(parent.children().size(), children) << "nothing left behind for " << path.toStdString();
  }
  EXPECT_TRUE(printed.lines().isEmpty()) << printed.lines().join(u'\n').toStdString();
}

}  // namespace
}  // namespace halvoren

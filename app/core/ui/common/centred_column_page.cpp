#include "app/core/ui/common/centred_column_page.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

// The frame of makeCentredColumnFrame: the page's background behind its scroll page.
class CentredColumnFrame : public QWidget {
 public:
  CentredColumnFrame(QWidget* column, CentredColumnOptions options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("centred-column-frame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const ScrollPage page = makeScrollPage(
        this, {.maxWidth = options.maxWidth, .margins = {24, 24, 24, 24}, .spacing = options.spacing});
    layout->addWidget(page.area);
    column->setMaximumWidth(options.maxWidth);
    page.layout->addStretch(1);
    page.layout->addWidget(column);
    page.layout->addStretch(2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), colors(this).background);
  }
};

}  // namespace

KitLabel* centredColumnText(TextStyle style, bool secondary, const QString& key, const QString& text,
                            QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter);
  label->setObjectName(key);
  return label;
}

QWidget* makeCentredColumnFrame(QWidget* column, CentredColumnOptions options, QWidget* parent) {
  return new CentredColumnFrame(column, options, parent);
}

CentredColumnPage::CentredColumnPage(CentredColumnOptions options, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  const ScrollPage page = makeScrollPage(
      this, {.maxWidth = options.maxWidth, .margins = {24, 24, 24, 24}, .spacing = options.spacing});
  layout->addWidget(page.area);
  column_ = page.column;
  columnLayout_ = page.layout;
  columnLayout_->addStretch(1);
}

void CentredColumnPage::closeColumn() { columnLayout_->addStretch(2); }

KitLabel* CentredColumnPage::centredText(TextStyle style, bool secondary, const QString& key,
                                         const QString& text) {
  return centredColumnText(style, secondary, key, text, column_);
}

void CentredColumnPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

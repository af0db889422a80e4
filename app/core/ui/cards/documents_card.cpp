#include "app/core/ui/cards/documents_card.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/l10n/received_text.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {
constexpr double kDocumentsCardRadius = 26;
constexpr double kDividerIndent = 56;
constexpr double kDivider = 0.5;
constexpr int kPadStart = 6;
constexpr int kPadEnd = 16;
constexpr int kPadVertical = 6;
constexpr TextStyle kTitleStyle = TextStyles::body;
constexpr TextStyle kNoteStyle = TextStyles::footnote;
}  // namespace

DocumentsCard::DocumentsCard(const QList<DocumentConsentItem>& items, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("documents-card"));
  layout_->setContentsMargins(kPadStart, 0, kPadEnd, 0);
  layout_->setSpacing(0);
  for (int i = 0; i < items.size(); ++i) {
    const DocumentConsentItem& item = items[i];
    QList<ConsentTextSpan> text{{.text = item.title,
                                 .style = kTitleStyle,
                                 .color = [](const QWidget* w) { return colors(w).accent; },
                                 .onTap = item.onTitleTap}};
    if (item.note) {
      text.append({.text = QStringLiteral(" · ") + receivedRun(*item.note),
                   .style = kNoteStyle,
                   .color = [](const QWidget* w) { return kitColors(w).labelSecondary; }});
    }
    auto* line = new DocumentConsent(item.consented, item.onChanged, text, this);
    line->setObjectName(item.key.value_or(QStringLiteral("documents-card-item-%1").arg(i)));
    layout_->addSpacing(kPadVertical);
    layout_->addWidget(line);
    layout_->addSpacing(kPadVertical);
    lines_ << line;
  }
}

void DocumentsCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(rect(), kDocumentsCardRadius), colors(this).surface);
  const QColor divider = kitColors(this).separatorOpaque;
  for (int i = 0; i + 1 < lines_.size(); ++i) {
    // Halfway between this line's bottom and the next one's top.
    const double y = (lines_[i]->geometry().bottom() + 1 + lines_[i + 1]->geometry().top()) / 2.0;
    p.fillRect(QRectF(kDividerIndent, y - kDivider / 2, width() - kDividerIndent, kDivider), divider);
  }
}

}  // namespace halvoren

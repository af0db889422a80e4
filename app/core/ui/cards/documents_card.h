// DocumentsCard: the card of consent lines for legal documents, one per item: the title as a link (when the
// item can open its document) followed by its note, the item's checkbox, and a hairline between lines.
//
//   auto* card = new DocumentsCard({
//       {.title = u"Terms of use"_s, .consented = terms_, .onChanged = [this](bool v) { setTerms(v); },
//        .onTitleTap = [this] { openTerms(); }},
//       {.title = u"Privacy policy"_s, .consented = true, .onChanged = [](bool) {},
//        .note = u"already signed"_s},
//   }, this);
//
// Each line is keyed by the item's key or "documents-card-item-" + its index. Stateless: the screen rebuilds
// the card with new items. UI thread only.
#pragma once

#include "app/core/ui/consent/document_consent_item.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class DocumentConsent;

class DocumentsCard : public QWidget {
  Q_OBJECT

 public:
  explicit DocumentsCard(const QList<DocumentConsentItem>& items, QWidget* parent = nullptr);

  // The consent line of each item, in order.
  const QList<DocumentConsent*>& lines() const { return lines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<DocumentConsent*> lines_;
  QVBoxLayout* layout_;
};

}  // namespace halvoren

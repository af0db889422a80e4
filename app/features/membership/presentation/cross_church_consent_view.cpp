#include "app/features/membership/presentation/cross_church_consent_view.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/consent/document_consent.h"
#include "app/l10n/cross_church_consent_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString churchNameOr(const QWidget* context, const std::optional<QString>& name) {
  return name ? *name : CrossChurchConsentStrings::of(context).crossChurchConsentChurchFallback();
}

// The card around the consent line: surface colour, hairline border, corners of 10.
class ConsentCard : public QWidget {
 public:
  explicit ConsentCard(QWidget* parent) : QWidget(parent) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kitColors(this).separatorOpaque, 1));
    p.setBrush(kitColors(this).bgGroupedSecondary);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

}  // namespace

QString crossChurchConsentText(const QWidget* context, const std::optional<QString>& churchName) {
  return CrossChurchConsentStrings::of(context).crossChurchConsentText(churchNameOr(context, churchName));
}

CrossChurchConsentView::CrossChurchConsentView(std::optional<QString> churchName, bool accepted, bool enabled,
                                               std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent),
      churchName_(std::move(churchName)),
      accepted_(accepted),
      enabled_(enabled),
      onChanged_(std::move(onChanged)) {
  setObjectName(u"cross-church-consent"_s);
  const CrossChurchConsentStrings s = CrossChurchConsentStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* explanation = new KitLabel(
      s.crossChurchConsentExplanation(churchNameOr(this, churchName_)), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  explanation->setMaxLines(0);
  column->addWidget(explanation);
  column->addSpacing(16);
  card_ = new ConsentCard(this);
  auto* cardLayout = new QVBoxLayout(card_);
  cardLayout->setContentsMargins(16, 16, 16, 16);
  cardLayout->setSpacing(8);
  line_ = new DocumentConsent(accepted_, {},
                              {ConsentTextSpan{.text = crossChurchConsentText(this, churchName_)}}, card_);
  line_->setObjectName(u"cross-church-consent-line"_s);
  cardLayout->addWidget(line_);
  auto* version = new KitLabel(
      s.crossChurchConsentVersion(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, card_);
  version->setContentsMargins(5, 0, 0, 0);
  cardLayout->addWidget(version);
  column->addWidget(card_);
  updateLine();
}

void CrossChurchConsentView::setAccepted(bool accepted) {
  accepted_ = accepted;
  updateLine();
}

void CrossChurchConsentView::setInteractive(bool enabled) {
  enabled_ = enabled;
  updateLine();
}

void CrossChurchConsentView::updateLine() {
  line_->setConsented(accepted_);
  QPointer<CrossChurchConsentView> self(this);
  // Disabled: no callback, so the box is drawn dimmed and ignores taps.
  line_->setOnChanged(enabled_ && onChanged_ ? std::function<void(bool)>([self](bool value) {
    if (self && self->onChanged_) self->onChanged_(value);
  })
                                             : std::function<void(bool)>());
}

void CrossChurchConsentView::paintEvent(QPaintEvent*) {}

}  // namespace halvoren

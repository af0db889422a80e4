#include "app/features/church/presentation/rows/legal_plate.h"

#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/utils/legal_name.h"
#include "app/l10n/church_rows_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

class Hairline : public QWidget {
 public:
  explicit Hairline(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kitColors(this).separator); }
};

KitLabel* footLabel(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::caption, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setMaxLines(6);
  return label;
}

}  // namespace

QString legalPlateIdentityLine(const ShowcaseLegal& legal, const QString& ogrnLabel,
                               const QString& innLabel) {
  QStringList parts;
  const QString name = normalizeLegalName(legal.legalName);
  if (!name.isEmpty()) parts.append(name);
  const QString ogrn = legal.ogrn.value_or(QString()).trimmed();
  if (!ogrn.isEmpty()) parts.append(ogrnLabel + u' ' + ogrn);
  const QString inn = legal.inn.value_or(QString()).trimmed();
  if (!inn.isEmpty()) parts.append(innLabel + u' ' + inn);
  return parts.join(u" · "_s);
}

LegalPlate::LegalPlate(const std::optional<ShowcaseLegal>& legal, QWidget* parent) : QWidget(parent) {
  const ChurchRowsStrings s = ChurchRowsStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(new Hairline(this));
  layout->addSpacing(12);
  if (legal) {
    const QString line = legalPlateIdentityLine(*legal, s.churchRowsLegalOgrn(), s.churchRowsLegalInn());
    if (!line.isEmpty()) {
      identity_ = footLabel(line, this);
      identity_->setObjectName(u"legal-plate-identity"_s);
      layout->addWidget(identity_);
      layout->addSpacing(6);
    }
  }
  hosted_ = footLabel(s.churchRowsLegalHosted(), this);
  hosted_->setObjectName(u"legal-plate-hosted"_s);
  layout->addWidget(hosted_);
}

std::optional<QString> LegalPlate::identityText() const {
  if (!identity_) return std::nullopt;
  return identity_->text();
}

QString LegalPlate::hostedText() const { return hosted_->text(); }

}  // namespace halvoren

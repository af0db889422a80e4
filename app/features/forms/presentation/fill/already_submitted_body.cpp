#include "app/features/forms/presentation/fill/already_submitted_body.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/forms/presentation/hub/forms_glyphs.h"
#include "app/l10n/forms_fill_strings.h"
#include "app/l10n/texts_locale.h"

#include <QtCore/QLocale>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kAlreadySubmittedIcon = 62;

class AlreadySubmittedIcon : public QWidget {
 public:
  explicit AlreadySubmittedIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(kAlreadySubmittedIcon + 4, kAlreadySubmittedIcon + 4);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), FormsGlyphs::checkCircle, kAlreadySubmittedIcon, colors(this).accent,
              IconStyle::fill);
  }
};

KitLabel* alreadySubmittedText(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

}  // namespace

QString formatSubmittedAt(const QString& localeName, const foundation::DateTime& instant) {
  return QLocale(localeName).toString(instant.toLocal().toQDateTime().date(), u"d MMMM yyyy"_s);
}

QString alreadySubmittedLine(const QString& title, const QString& sentText) {
  const QString trimmed = title.trimmed();
  return trimmed.isEmpty() ? sentText : trimmed + u" · "_s + sentText;
}

AlreadySubmittedBody::AlreadySubmittedBody(AlreadySubmittedArgs args, QWidget* parent) : QWidget(parent) {
  setObjectName(u"form-already-submitted"_s);
  const FormsFillStrings t = FormsFillStrings::of(parent ? parent : this);
  const bool registration = isIntakeFormKind(args.kind);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new AlreadySubmittedIcon(this), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  KitLabel* title = alreadySubmittedText(registration ? t.formAlreadyRegistered() : t.formAlreadyApplied(),
                                         TextStyles::title, false, this);
  title->setObjectName(u"form-already-submitted-title"_s);
  column->addWidget(title);
  column->addSpacing(8);
  const QString sent = t.formAlreadySent(
      formatSubmittedAt(textsLocaleName(parent ? parent : this), args.submission.submittedAt));
  KitLabel* line = alreadySubmittedText(alreadySubmittedLine(args.title, sent), TextStyles::body, true, this);
  line->setObjectName(u"form-already-submitted-line"_s);
  column->addWidget(line);
  column->addSpacing(20);
  auto* again = new SecondaryButton(registration ? t.formRegisterAgain() : t.formSendAnother(), this);
  again->setObjectName(u"form-submit-again"_s);
  again->setOnPressed(std::move(args.onAnswerAgain));
  column->addWidget(again);
  if (args.extra) {
    column->addSpacing(12);
    args.extra->setParent(this);
    column->addWidget(args.extra, 0, Qt::AlignHCenter);
  }
}

}  // namespace halvoren

#include "app/features/password_nudge/presentation/password_nudge_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/password_nudge_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr int kBadgeSide = 64;
constexpr double kBadgeRadius = 24;
constexpr int kKeyIconSize = 32;
constexpr double kBadgeTint = 0.14;
// The key glyph of the icon font.
constexpr char32_t kKeyIcon = 0xE2D6;

class KeyBadge : public QWidget {
 public:
  explicit KeyBadge(QWidget* parent) : QWidget(parent) { setFixedSize(kBadgeSide, kBadgeSide); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue = kitColors(this).blue;
    QColor tint = blue;
    tint.setAlphaF(kBadgeTint);
    painter.fillPath(roundedRect(QRectF(rect()), kBadgeRadius), tint);
    paintIcon(painter, QRectF(rect()), kKeyIcon, kKeyIconSize, blue);
  }
};

}  // namespace

QWidget* buildPasswordNudgeBody(QWidget* sheet) {
  const auto& texts = PasswordNudgeStrings::of(sheet);
  auto* body = new QWidget(sheet);
  body->setObjectName(u"password-nudge"_s);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(0);
  column->addWidget(new KeyBadge(body), 0, Qt::AlignHCenter);
  column->addSpacing(16);
  auto* line = new KitLabel(
      texts.passwordNudgeBody(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, body);
  line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  line->setMaxLines(4);
  column->addWidget(line);
  column->addSpacing(20);
  auto* create = new PrimaryButton(texts.passwordNudgeCreate(), body);
  create->setObjectName(u"password-nudge-create"_s);
  create->setOnPressed([create] { closeHalvorenSheet(create, true); });
  column->addWidget(create);
  column->addSpacing(4);
  auto* later = new KitTextButton(body);
  later->setObjectName(u"password-nudge-later"_s);
  later->setText(texts.passwordNudgeLater());
  later->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  later->setOnTap([later] { closeHalvorenSheet(later, false); });
  column->addWidget(later, 0, Qt::AlignHCenter);
  return body;
}

QCoro::Task<std::optional<bool>> showPasswordNudgeSheet(QWidget* context) {
  const QString title = PasswordNudgeStrings::of(context).passwordNudgeTitle();
  SheetContentBuilder content = [](QWidget* sheet) { return buildPasswordNudgeBody(sheet); };
  co_return co_await showHalvorenSheet<bool>(context, content, title);
}

}  // namespace halvoren

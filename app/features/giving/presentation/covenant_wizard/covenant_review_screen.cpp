#include "app/features/giving/presentation/covenant_wizard/covenant_review_screen.h"

#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kReviewRowPadding = 14;
constexpr double kReviewChevron = 16;

}  // namespace

CovenantReviewItemRow::CovenantReviewItemRow(CommitmentItem item, std::function<void()> onTap,
                                             QWidget* parent)
    : TapTarget(parent), item_(std::move(item)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAccessibleName(item_.title);
  setCursor(Qt::PointingHandCursor);
  setOnTap(std::move(onTap));
}

char32_t CovenantReviewItemRow::statusGlyph() const {
  if (covenantItemAgreed(item_)) return CovenantGlyphs::check;
  if (covenantItemAsked(item_)) return CovenantGlyphs::question;
  return CovenantGlyphs::neutral;
}

int CovenantReviewItemRow::heightForWidth(int width) const {
  const double text = width - kIconColumn - kReviewChevron - 2 * kReviewRowPadding;
  const double h =
      textHeight(item_.title, kitFont(this, TextStyles::body), std::max(40.0, text), {.maxLines = 3});
  return static_cast<int>(std::ceil(std::max(52.0, h + 2 * kReviewRowPadding)));
}

QSize CovenantReviewItemRow::sizeHint() const { return QSize(320, heightForWidth(320)); }

void CovenantReviewItemRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintInk(p, roundedRect(rect(), 0));
  const HalvorenColors c = colors(this);
  const KitPalette k = kitColors(this);
  const QColor tone = covenantItemAgreed(item_)  ? c.success
                      : covenantItemAsked(item_) ? c.warning
                                                 : c.textSecondary;
  const double iconSize = 22;
  paintIcon(p, QRectF(kReviewRowPadding, (height() - iconSize) / 2, iconSize, iconSize), statusGlyph(),
            iconSize, tone, covenantItemAgreed(item_) ? IconStyle::bold : IconStyle::regular);
  const QRectF textBox(kIconColumn, 0, width() - kIconColumn - kReviewChevron - 2 * kReviewRowPadding,
                       height());
  drawText(p, textBox, item_.title, kitFont(this, TextStyles::body), k.labelPrimary,
           {.maxLines = 3, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
  paintIcon(p,
            QRectF(width() - kReviewRowPadding - kReviewChevron, (height() - kReviewChevron) / 2,
                   kReviewChevron, kReviewChevron),
            CovenantGlyphs::chevron, kReviewChevron, k.labelSecondary);
}

CovenantReviewScreen::CovenantReviewScreen(const QString& campaignTitle, const QList<CommitmentItem>& items,
                                           std::function<void(int index)> onOpen,
                                           std::function<void()> onDone, std::function<void()> onBack,
                                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-review"_s);
  const CovenantWizardStrings t = CovenantWizardStrings::of(parent ? parent : this);
  auto* page = new CovenantPage({.title = campaignTitle, .onBack = std::move(onBack)}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  QVBoxLayout* content = page->content();
  auto* heading = new KitLabel(
      t.covenantWizardReviewTitle(), TextStyles::title,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, page);
  heading->setObjectName(u"covenant-review-title"_s);
  content->addWidget(heading);
  if (std::any_of(items.cbegin(), items.cend(),
                  [](const CommitmentItem& i) { return covenantItemAsked(i); })) {
    auto* note = new FeedbackInline(FeedbackKind::info, t.covenantWizardReviewNote(), page);
    note->setObjectName(u"covenant-review-open-note"_s);
    content->addWidget(note);
  }
  QList<QWidget*> rows;
  for (int i = 0; i < items.size(); ++i) {
    auto* row = new CovenantReviewItemRow(items[i], [onOpen, i] { onOpen(i); });
    row->setObjectName(u"covenant-review-item-"_s + QString::number(i));
    rows.push_back(row);
  }
  auto* card = new HalvorenFormCard(rows, page);
  card->setDividerIndent(CovenantReviewItemRow::kIconColumn, 0);
  content->addWidget(card);
  auto* done = new PrimaryButton(t.covenantWizardDone(), page);
  done->setObjectName(u"covenant-review-done"_s);
  done->setOnPressed(std::move(onDone));
  page->footer()->addWidget(done);
}

}  // namespace halvoren

#include "app/features/giving/presentation/covenant_wizard/covenant_result_screens.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/success_check_badge.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_buttons.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_page.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_walk.h"
#include "app/features/giving/presentation/covenant_wizard/covenant_wizard_glyphs.h"
#include "app/l10n/covenant_wizard_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

KitLabel* resultScreenLabel(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(0);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return label;
}

// A confirmed item on the success screen: a success check and the item's title.
class ResultScreenItemRow : public QWidget {
 public:
  ResultScreenItemRow(QString title, QWidget* parent) : QWidget(parent), title_(std::move(title)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(title_);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const double h =
        textHeight(title_, kitFont(this, TextStyles::callout), std::max(40, width - 60), {.maxLines = 0});
    return static_cast<int>(std::ceil(std::max(44.0, h + 24)));
  }
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(16, (height() - 18) / 2.0, 18, 18), CovenantGlyphs::check, 18, colors(this).success,
              IconStyle::bold);
    drawText(p, QRectF(44, 0, width() - 60, height()), title_, kitFont(this, TextStyles::callout),
             kitColors(this).labelPrimary, {.maxLines = 0, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
  }

 private:
  QString title_;
};

QVBoxLayout* resultScreenFill(QWidget* screen, QWidget* page) {
  auto* layout = new QVBoxLayout(screen);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  return layout;
}

}  // namespace

CovenantSuccessScreen::CovenantSuccessScreen(const QList<CommitmentItem>& items, std::function<void()> onDone,
                                             std::function<void()> onReread, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-success"_s);
  const CovenantWizardStrings t = CovenantWizardStrings::of(parent ? parent : this);
  auto* page = new CovenantPage({.appBar = false, .centred = true}, this);
  resultScreenFill(this, page);
  QVBoxLayout* content = page->content();
  content->addSpacing(24);
  content->addWidget(new SuccessCheckBadge(96, page), 0, Qt::AlignHCenter);
  auto* title = resultScreenLabel(t.covenantWizardSuccessTitle(), TextStyles::title, false, page);
  title->setObjectName(u"covenant-success-title"_s);
  content->addWidget(title);
  content->addWidget(resultScreenLabel(t.covenantWizardSuccessText(), TextStyles::callout, true, page));
  if (!items.isEmpty()) {
    QList<QWidget*> rows;
    for (const CommitmentItem& item : items) rows.push_back(new ResultScreenItemRow(item.title, nullptr));
    auto* card = new HalvorenFormCard(rows, page);
    card->setDividerIndent(44, 0);
    content->addWidget(card);
  }
  auto* done = new PrimaryButton(t.covenantWizardDone(), page);
  done->setObjectName(u"covenant-success-done"_s);
  done->setOnPressed(std::move(onDone));
  page->footer()->addWidget(done);
  auto* reread =
      new CovenantSecondaryTextButton(t.covenantWizardSuccessRead(), std::move(onReread), false, page);
  reread->setObjectName(u"covenant-success-read"_s);
  page->footer()->addWidget(reread);
}

CovenantDeclinedScreen::CovenantDeclinedScreen(const CommitmentCampaignDetail& campaign, bool busy,
                                               std::function<void()> onResume, std::function<void()> onClose,
                                               QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"covenant-declined"_s);
  const CovenantWizardStrings t = CovenantWizardStrings::of(parent ? parent : this);
  auto* page = new CovenantPage({.title = campaign.title, .onBack = onClose, .centred = true}, this);
  resultScreenFill(this, page);
  QVBoxLayout* content = page->content();
  auto* title = resultScreenLabel(t.covenantWizardDeclinedTitle(), TextStyles::title, false, page);
  title->setObjectName(u"covenant-declined-title"_s);
  content->addWidget(title);
  content->addWidget(resultScreenLabel(t.covenantWizardDeclinedText(), TextStyles::callout, true, page));
  const QString reason = covenantTrimmed(campaign.declineReason);
  if (!reason.isEmpty()) {
    auto* line = resultScreenLabel(t.covenantWizardDeclinedReason(reason), TextStyles::callout, true, page);
    line->setObjectName(u"covenant-declined-reason"_s);
    content->addWidget(line);
  }
  auto* resume = new PrimaryButton(t.covenantWizardResume(), page);
  resume->setObjectName(u"covenant-resume-cta"_s);
  resume->setOnPressed(std::move(onResume));
  resume->setLoading(busy);
  content->addSpacing(8);
  content->addWidget(resume);
  auto* close = new CovenantSecondaryTextButton(t.covenantWizardClose(),
                                                busy ? std::function<void()>() : onClose, false, page);
  close->setObjectName(u"covenant-close-cta"_s);
  content->addWidget(close);
}

}  // namespace halvoren

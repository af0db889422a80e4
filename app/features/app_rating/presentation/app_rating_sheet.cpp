#include "app/features/app_rating/presentation/app_rating_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/app_rating_strings.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr int kStarTarget = 44;
constexpr int kStarSize = 32;
constexpr char32_t kStarGlyph = 0xE46A;

// One star of the row: filled in the accent colour up to the chosen rating, else an outline.
class RatingStar : public TapTarget {
 public:
  RatingStar(int value, QWidget* parent) : TapTarget(parent), value_(value) {
    setFixedSize(kStarTarget, kStarTarget);
    setObjectName(u"app-rating-star-"_s + QString::number(value));
    setAccessibleName(AppRatingStrings::of(this).appRatingStarLabel(value));
  }
  void setFilled(bool filled) {
    if (filled_ == filled) return;
    filled_ = filled;
    setAccessibleDescription(filled ? u"filled"_s : QString());
    update();
  }
  bool filled() const { return filled_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (filled_)
      paintIcon(painter, QRectF(rect()), kStarGlyph, kStarSize, colors(this).accent, IconStyle::fill);
    else
      paintIcon(painter, QRectF(rect()), kStarGlyph, kStarSize, colors(this).textTertiary);
  }

 private:
  int value_;
  bool filled_ = false;
};

}  // namespace

AppRatingSheetContent::AppRatingSheetContent(QWidget* parent) : QWidget(parent) {
  setObjectName(u"app-rating-sheet"_s);
  const AppRatingStrings s = AppRatingStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(0);
  auto* prompt = new KitLabel(
      s.appRatingPrompt(), TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      this);
  prompt->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  prompt->setMaxLines(0);
  column->addWidget(prompt);
  column->addSpacing(12);
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addStretch(1);
  for (int value = 1; value <= 5; ++value) {
    auto* star = new RatingStar(value, this);
    star->setOnTap([this, value] { choose(value); });
    stars_.append(star);
    row->addWidget(star);
  }
  row->addStretch(1);
  column->addLayout(row);
  column->addSpacing(12);
  // The hint rests in the empty field as its label (the field shows a hint only once the label floats).
  commentField_ = new HalvorenTextField(s.appRatingCommentHint(), &comment_, this);
  commentField_->setObjectName(u"app-rating-comment"_s);
  commentField_->setKeyboardType(KeyboardKind::multiline);
  commentField_->setTextCapitalization(TextCapitalization::sentences);
  commentField_->setMinLines(3);
  commentField_->setMaxLines(4);
  commentField_->setMaxLength(kMaxCommentLength);
  column->addWidget(commentField_);
  column->addSpacing(16);
  send_ = new PrimaryButton(s.appRatingSend(), this);
  send_->setObjectName(u"app-rating-send"_s);
  column->addWidget(send_);
  column->addStretch(1);
  refresh();
}

void AppRatingSheetContent::choose(int rating) {
  rating_ = rating;
  refresh();
}

AppRatingChoice AppRatingSheetContent::choice() const {
  AppRatingChoice choice;
  choice.rating = rating_.value_or(0);
  const QString trimmed = comment_.text().trimmed();
  if (choice.rating < 5 && !trimmed.isEmpty()) choice.comment = trimmed;
  return choice;
}

void AppRatingSheetContent::refresh() {
  for (int i = 0; i < stars_.size(); ++i)
    static_cast<RatingStar*>(stars_[i])->setFilled(rating_ && i + 1 <= *rating_);
  // Open before the first star too: a comment may come first, and five stars then drop it.
  commentField_->setVisible(!rating_ || *rating_ < 5);
  if (rating_) {
    send_->setOnPressed([this] {
      if (onSend_) onSend_(choice());
    });
  } else {
    send_->setOnPressed(nullptr);
  }
}

QCoro::Task<std::optional<AppRatingChoice>> showAppRatingSheet(QWidget* context) {
  const QString title = AppRatingStrings::of(context).appRatingTitle();
  SheetContentBuilder content = [](QWidget* sheet) {
    auto* body = new AppRatingSheetContent(sheet);
    body->setOnSend([body](AppRatingChoice choice) { closeHalvorenSheet(body, std::move(choice)); });
    return body;
  };
  co_return co_await showHalvorenSheet<AppRatingChoice>(context, content, title);
}

}  // namespace halvoren

// The body of a question asked from a church's page: where it comes from, who asked, the question, its
// status and answer count, and the "Answer the author" button, which reacts only when the question can be
// answered (it has a server id).
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/questions/question_status_chip.h"
#include "app/features/chat/domain/question_author.h"
#include "app/features/chat/presentation/bubble_body.h"
#include "app/l10n/ideas_strings.h"
#include "app/l10n/questions_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <algorithm>

namespace halvoren {

namespace {

constexpr double kQuestionGap = 4;
constexpr double kQuestionChipPadH = 8;
constexpr double kQuestionChipPadV = 3;
constexpr double kQuestionButtonHeight = 40;
constexpr double kQuestionButtonRadius = 10;
constexpr double kQuestionMaxWidth = 320;

class QuestionBody : public BubbleBody {
 public:
  QuestionBody(QuestionContent question, bool answerable)
      : question_(std::move(question)), answerable_(answerable) {}

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    const QuestionsStrings s = QuestionsStrings::of(view);
    origin_ = s.questionsBubbleOrigin();
    author_ = question_.author ? questionAuthorDisplayName(*question_.author) : QString();
    if (author_.isEmpty()) author_ = s.questionsBubbleFormerMember();
    chip_ = questionStatusChipLook(s, question_.status);
    count_ = question_.answersCount > 0
                 ? IdeasStrings::of(view).myQuestionsAnswersCount(int(question_.answersCount))
                 : QString();
    button_ = s.questionsBubbleAnswer();
    width_ = std::min(maxWidth, kQuestionMaxWidth);
    const QFont small = kitFont(view, TextStyles::caption);
    const QFont author = kitFont(view, TextStyle{12, QFont::Medium});
    originH_ = textHeight(origin_, small, width_, {.maxLines = 1});
    authorH_ = textHeight(author_, author, width_, {.maxLines = 1});
    textH_ = textHeight(question_.text, kitFont(view, TextStyles::body), width_, {.maxLines = 0});
    chipW_ = textWidth(chip_.label, small) + 2 * kQuestionChipPadH;
    chipH_ = QFontMetricsF(small).height() + 2 * kQuestionChipPadV;
    double y = originH_ + kQuestionGap + authorH_ + kQuestionGap + textH_ + 8;
    chipTop_ = y;
    y += chipH_ + 10;
    buttonTop_ = y;
    return {width_, y + kQuestionButtonHeight};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const auto c = colors(paint.view);
    const QColor muted = c.textSecondary;
    const QFont small = kitFont(paint.view, TextStyles::caption);
    double y = at.y();
    drawText(p, QRectF(at.x(), y, width_, originH_), origin_, small, muted, {.maxLines = 1});
    y += originH_ + kQuestionGap;
    drawText(p, QRectF(at.x(), y, width_, authorH_), author_,
             kitFont(paint.view, TextStyle{12, QFont::Medium}), c.textPrimary, {.maxLines = 1});
    y += authorH_ + kQuestionGap;
    drawText(p, QRectF(at.x(), y, width_, textH_), question_.text, kitFont(paint.view, TextStyles::body),
             c.textPrimary, {.maxLines = 0});
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF chip(at.x(), at.y() + chipTop_, chipW_, chipH_);
    const bool accent = chip_.tone == StatusChipTone::accent;
    p.fillPath(pillPath(chip), accent ? withOpacity(c.accent, 0.12) : c.surfaceAlt);
    drawText(p, chip, chip_.label, small, accent ? c.accent : c.textSecondary,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    if (!count_.isEmpty()) {
      const double x = chip.right() + 8;
      drawText(p, QRectF(x, chip.top(), std::max(0.0, at.x() + width_ - x), chip.height()), count_, small,
               muted, {.maxLines = 1, .alignment = Qt::AlignVCenter | Qt::AlignLeft, .wrap = false});
    }
    const QRectF button(at.x(), at.y() + buttonTop_, width_, kQuestionButtonHeight);
    QPainterPath path;
    path.addRoundedRect(button, kQuestionButtonRadius, kQuestionButtonRadius);
    p.fillPath(path, answerable_ ? c.accent : withOpacity(c.accent, 0.12));
    drawText(p, button, button_, kitFont(paint.view, TextStyles::calloutSemibold),
             answerable_ ? c.onAccent : withOpacity(c.accent, 0.55),
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    p.restore();
  }

  QString partAt(QPointF pos) const override {
    if (answerable_ && QRectF(0, buttonTop_, width_, kQuestionButtonHeight).contains(pos))
      return QStringLiteral("question-answer");
    return {};
  }
  QString selectableText() const override { return question_.text; }

 private:
  QuestionContent question_;
  bool answerable_;
  QString origin_;
  QString author_;
  QuestionStatusChipLook chip_;
  QString count_;
  QString button_;
  double width_ = 0;
  double originH_ = 0;
  double authorH_ = 0;
  double textH_ = 0;
  double chipW_ = 0;
  double chipH_ = 0;
  double chipTop_ = 0;
  double buttonTop_ = 0;
};

}  // namespace

std::unique_ptr<BubbleBody> makeQuestionBody(const QuestionContent& question, bool answerable) {
  return std::make_unique<QuestionBody>(question, answerable);
}

}  // namespace halvoren

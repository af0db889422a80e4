// The poll body: question, kind line, then the choices (before voting) or the results with percentages and
// bars, the results button and the voters footer.
#include "app/core/theme/color_contrast.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kept_text.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/chat/presentation/bubble_body.h"
#include "app/features/chat/presentation/chat_user_facepile.h"

#include <QtGui/QPainter>

#include <cmath>
#include <vector>

namespace halvoren {

namespace {

constexpr double kMark = 24;
constexpr double kMarkGap = 10;
constexpr double kRowPadding = 8;
constexpr double kBarHeight = 8;
constexpr double kButtonHeight = 44;
constexpr double kPercentWidth = 44;
constexpr double kFacesGap = 8;
constexpr double kMineOpacity = 0.2;

class PollBody : public BubbleBody {
 public:
  PollBody(PollContent poll, const ChatListLabels& labels) : poll_(std::move(poll)), labels_(labels.poll) {
    kindLine_ = poll_.closed        ? labels_.pollClosed
                : poll_.anonymous   ? labels_.anonymousPoll
                : poll_.multiChoice ? labels_.chooseOneOrMore
                                    : QString();
    footer_ = labels.votesCount(poll_.totalVoters);
    if (poll_.closed) footer_ += QStringLiteral(" · ") + labels_.finalResults;
    for (const auto& o : poll_.options) totalVotes_ += o.voteCount;
  }

  bool showingResults() const { return !poll_.myVotes.isEmpty() || poll_.closed; }

  int percentOf(const PollOption& option) const { return pollPercent(option.voteCount, totalVotes_); }

  QSizeF layOut(double maxWidth, const QWidget* view) override {
    width_ = std::min(maxWidth, 300.0);
    const QFont optionFont = kitFont(view, TextStyles::body);
    // The texts are laid out here once and drawn from the same layouts.
    double y = question_.height(poll_.question, kitFont(view, TextStyles::title), width_, {.maxLines = 0});
    if (!kindLine_.isEmpty())
      y += 2 + kindText_.height(kindLine_, kitFont(view, TextStyles::caption), width_);
    y += 8;
    rows_.clear();
    optionTexts_.resize(poll_.options.size());
    percentTexts_.resize(poll_.options.size());
    for (int i = 0; i < poll_.options.size(); ++i) {
      const auto& option = poll_.options[i];
      const double textW = showingResults() ? resultTextWidth(option) : width_ - kMark - kMarkGap;
      const double h =
          std::max(showingResults() ? 0.0 : kMark,
                   optionTexts_[i].height(option.text, optionFont, std::max(1.0, textW), {.maxLines = 0}));
      const double rowH = showingResults() ? h + 4 + kBarHeight + 10 : h + 2 * kRowPadding;
      rows_.append(QRectF(0, y, width_, rowH));
      y += rowH;
    }
    voteButton_ = {};
    resultsButton_ = {};
    if (!showingResults() && poll_.multiChoice && !poll_.closed) {
      voteButton_ = QRectF(0, y + 6, width_, kButtonHeight);
      y += kButtonHeight + 12;
    }
    if (showingResults() && !poll_.anonymous) {
      resultsButton_ = QRectF(0, y, width_, kButtonHeight);
      y += kButtonHeight + 6;
    }
    footerTop_ = y;
    y += footerText_.height(footer_, kitFont(view, TextStyles::caption), width_);
    return {width_, y};
  }

  void paint(QPainter& p, QPointF at, const BubblePaint& paint) const override {
    const BubbleInk ink = paint.ink ? *paint.ink : BubbleInk::of(paint.view);
    const KitPalette& k = ink.kit;
    const QColor accent = ink.palette.accent;
    p.save();
    p.translate(at);
    p.setRenderHint(QPainter::Antialiasing);
    double y = question_.draw(p, QRectF(0, 0, width_, 1000), poll_.question, ink.font(TextStyles::title),
                              k.labelPrimary, {.maxLines = 0});
    if (!kindLine_.isEmpty())
      kindText_.draw(p, QRectF(0, y + 2, width_, 100), kindLine_, ink.font(TextStyles::caption),
                     k.labelSecondary);
    const QFont optionFont = ink.font(TextStyles::body);
    for (int i = 0; i < poll_.options.size(); ++i) {
      const auto& option = poll_.options[i];
      const QRectF row = rows_[i];
      if (showingResults()) {
        // A row of mine stands on the accent's tint; its voters' rings take the same colour.
        QColor ground = paint.fill;
        double x = 0;
        if (mine(option)) {
          p.fillPath(roundedRect(row.adjusted(-4, -3, 4, -10 + 3), 10), withOpacity(accent, kMineOpacity));
          ground = compositeOver(withOpacity(accent, kMineOpacity), paint.fill);
          paintIcon(p, QRectF(0, row.top() + 4, 16, 16), Icons::checkCircle, 16, accent, IconStyle::fill);
          x = 20;
        }
        const double textW = resultTextWidth(option);
        const double h = optionTexts_[i].draw(p, QRectF(x, row.top(), textW, 1000), option.text, optionFont,
                                              k.labelPrimary, {.maxLines = 0});
        if (!option.voters.isEmpty()) {
          const QSizeF faces = ChatUserFacepile::sizeOf(option.voters);
          ChatUserFacepile::paint(p, QPointF(x + textW + kFacesGap, row.top() + (h - faces.height()) / 2),
                                  option.voters, voterFaces_.in(paint.view), ground, paint.view);
        }
        percentTexts_[i].draw(p, QRectF(width_ - kPercentWidth, row.top(), kPercentWidth, h),
                              QString::number(percentOf(option)) + u'%',
                              ink.font(TextStyles::calloutSemibold), mine(option) ? accent : k.labelSecondary,
                              {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter});
        const QRectF bar(0, row.top() + h + 4, width_, kBarHeight);
        p.fillPath(pillPath(bar), k.separator);
        const double share = totalVotes_ > 0 ? double(option.voteCount) / double(totalVotes_) : 0;
        if (share > 0)
          p.fillPath(
              pillPath(QRectF(bar.topLeft(), QSizeF(std::max(kBarHeight, bar.width() * share), kBarHeight))),
              mine(option) ? accent : withOpacity(accent, 0.45));
      } else {
        const QRectF mark(0, row.top() + kRowPadding, kMark, kMark);
        p.setPen(QPen(k.labelTertiary, 1.5));
        p.setBrush(Qt::NoBrush);
        if (poll_.multiChoice)
          p.drawRoundedRect(mark.adjusted(1, 1, -1, -1), 6, 6);
        else
          p.drawEllipse(mark.adjusted(1, 1, -1, -1));
        optionTexts_[i].draw(
            p, QRectF(kMark + kMarkGap, row.top() + kRowPadding, width_ - kMark - kMarkGap, 1000),
            option.text, optionFont, k.labelPrimary, {.maxLines = 0});
        if (i + 1 < poll_.options.size())
          p.fillRect(QRectF(kMark + kMarkGap, row.bottom() - 0.5, width_ - kMark - kMarkGap, 0.5),
                     k.separator);
      }
    }
    if (!voteButton_.isEmpty()) {
      p.fillPath(roundedRect(voteButton_, 10), withOpacity(accent, 0.12));
      buttonText_.draw(p, voteButton_, labels_.vote, ink.font(TextStyles::headline),
                       withOpacity(accent, 0.55), {.maxLines = 1, .alignment = Qt::AlignCenter});
    }
    if (!resultsButton_.isEmpty()) {
      p.fillPath(roundedRect(resultsButton_, 10), withOpacity(accent, 0.12));
      buttonText_.draw(p, resultsButton_, labels_.results, ink.font(TextStyles::calloutSemibold), accent,
                       {.maxLines = 1, .alignment = Qt::AlignCenter});
    }
    footerText_.draw(p, QRectF(0, footerTop_, width_, 100), footer_, ink.font(TextStyles::caption),
                     k.labelSecondary, {.maxLines = 1});
    p.restore();
  }

  QString partAt(QPointF pos) const override {
    if (resultsButton_.contains(pos)) return QStringLiteral("poll-results");
    if (voteButton_.contains(pos)) return QStringLiteral("poll-vote");
    for (int i = 0; i < rows_.size(); ++i) {
      if (!rows_[i].contains(pos)) continue;
      if (showingResults()) return poll_.anonymous ? QString() : QStringLiteral("poll-results");
      if (poll_.closed) return {};
      return QStringLiteral("poll-option:") + QString::number(poll_.options[i].optionId);
    }
    return {};
  }

 private:
  bool mine(const PollOption& option) const { return poll_.myVotes.contains(option.optionId); }

  // The width of a result row's text: the row less its check mark, its voters' faces and its percentage.
  double resultTextWidth(const PollOption& option) const {
    double w = width_ - kPercentWidth - 8 - (mine(option) ? 20 : 0);
    if (!option.voters.isEmpty()) w -= ChatUserFacepile::sizeOf(option.voters).width() + kFacesGap;
    return std::max(1.0, w);
  }

  PollContent poll_;
  PollLabels labels_;
  QString kindLine_;
  QString footer_;
  qint64 totalVotes_ = 0;
  double width_ = 0;
  QList<QRectF> rows_;
  QRectF voteButton_;
  QRectF resultsButton_;
  double footerTop_ = 0;
  // Laid out by layOut and drawn from the same layouts (painting is const, the layouts a cache).
  mutable KeptText question_;
  mutable KeptText kindText_;
  mutable std::vector<KeptText> optionTexts_;
  mutable std::vector<KeptText> percentTexts_;
  mutable KeptText buttonText_;
  mutable KeptText footerText_;
  mutable BubblePictures voterFaces_;
};

}  // namespace

int pollPercent(qint64 votes, qint64 totalVotes) {
  if (totalVotes <= 0) return 0;
  const qint64 v = std::clamp<qint64>(votes, 0, totalVotes);
  // In whole numbers: a share such as 23 of 40 (57.5 %) is a hair below its half in floating point.
  return int((200 * v + totalVotes) / (2 * totalVotes));
}

std::unique_ptr<BubbleBody> makePollBody(const PollContent& poll, const ChatListLabels& labels) {
  return std::make_unique<PollBody>(poll, labels);
}

}  // namespace halvoren

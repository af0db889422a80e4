#include "app/features/ideas/presentation/board_item/board_item_detail_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/ideas/application/board_item_detail_controller.h"
#include "app/features/ideas/presentation/board_item/board_item_rules.h"
#include "app/features/ideas/presentation/board_item/board_item_version.h"
#include "app/features/ideas/presentation/widgets/idea_attachments_view.h"
#include "app/features/ideas/presentation/widgets/idea_status_chip.h"
#include "app/features/ideas/presentation/widgets/idea_vote_failure.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kBoardDetailArea = u"[BoardItem]"_s;

QColor toneColor(const QWidget* w, IdeaStatusTone tone) {
  const HalvorenColors c = colors(w);
  switch (tone) {
    case IdeaStatusTone::info:
      return c.info;
    case IdeaStatusTone::warning:
      return c.warning;
    case IdeaStatusTone::success:
      return c.success;
    case IdeaStatusTone::neutral:
      break;
  }
  return c.textSecondary;
}

// Three dots joined by two lines, the labels spread beneath; the current stage and those before it filled.
class StageStepper : public QWidget {
 public:
  StageStepper(int stage, QWidget* parent) : QWidget(parent), stage_(stage) {
    setObjectName(u"board-detail-stepper"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const IdeasBoardStrings t = IdeasBoardStrings::of(parent);
    labels_ = {t.ideasBoardStepVoting(), t.ideasBoardStepInProgress(), t.ideasBoardStepDone()};
    setAccessibleName(labels_.join(u", "_s));
    setAccessibleDescription(QString::number(stage_));
  }
  QSize sizeHint() const override {
    return QSize(320, int(std::ceil(kDot + 8 + QFontMetricsF(kitFont(this, TextStyles::footnote)).height())));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const KitPalette k = kitColors(this);
    const double slot = width() / 3.0;
    const QFont font = kitFont(this, TextStyles::footnote);
    const double textH = QFontMetricsF(font).height();
    for (int i = 0; i < 3; ++i) {
      const QPointF centre(slot * i + slot / 2, kDot / 2);
      if (i < 2) {
        const QPointF next(slot * (i + 1) + slot / 2, kDot / 2);
        p.setPen(QPen(i < stage_ ? c.accent : k.separatorOpaque, 2));
        p.drawLine(QPointF(centre.x() + kDot / 2 + 2, centre.y()),
                   QPointF(next.x() - kDot / 2 - 2, next.y()));
      }
      const QRectF dot(centre.x() - kDot / 2, 0, kDot, kDot);
      if (i <= stage_) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.accent);
        p.drawEllipse(dot);
        if (i < stage_) paintIcon(p, dot, IdeasGlyphs::check, 12, c.onAccent, IconStyle::bold);
      } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(k.separatorOpaque, 2));
        p.drawEllipse(dot.adjusted(1, 1, -1, -1));
      }
      drawText(p, QRectF(slot * i, kDot + 8, slot, textH + 1), labels_.at(i), font,
               i == stage_ ? c.textPrimary : c.textSecondary,
               {.maxLines = 1, .alignment = Qt::AlignHCenter, .wrap = false});
    }
  }

 private:
  static constexpr double kDot = 18;
  int stage_;
  QStringList labels_;
};

// The full-width vote bar: filled when voted, outlined when not, a neutral inert bar when voting is closed.
class VoteBar : public TapTarget {
 public:
  VoteBar(const BoardItem& card, std::function<void()> onVote, QWidget* parent)
      : TapTarget(parent), open_(card.isVotingOpen()), voted_(card.votedByMe) {
    setObjectName(u"board-detail-vote"_s);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    text_ = voteButtonText(card, IdeasBoardStrings::of(parent), IdeasStrings::of(parent));
    setAccessibleName(text_);
    if (open_) {
      setCursor(Qt::PointingHandCursor);
      setOnTap(std::move(onVote));
    }
  }
  QSize sizeHint() const override { return QSize(320, 48); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const KitPalette k = kitColors(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QPainterPath shape = roundedRect(box, 12);
    QColor ink = c.textSecondary;
    if (!open_) {
      p.fillPath(shape, k.fillTertiary);
    } else if (voted_) {
      p.fillPath(shape, c.accent);
      ink = c.onAccent;
    } else {
      p.setPen(QPen(c.accent, 1.5));
      p.drawPath(shape);
      ink = c.accent;
    }
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    const double textW = std::ceil(textWidth(text_, font));
    const double icon = open_ ? 18 : 0;
    const double gap = open_ ? 8 : 0;
    const double left = (width() - icon - gap - textW) / 2;
    const double textH = QFontMetricsF(font).height();
    if (open_)
      paintIcon(p, QRectF(left, (height() - icon) / 2, icon, icon), IdeasGlyphs::arrowFatUp, icon, ink,
                voted_ ? IconStyle::fill : IconStyle::regular);
    drawText(p, QRectF(left + icon + gap, (height() - textH) / 2, textW + 1, textH + 1), text_, font, ink,
             {.maxLines = 1, .wrap = false});
    if (open_) paintInk(p, shape);
  }

 private:
  bool open_;
  bool voted_;
  QString text_;
};

// A box tinted with its tone: an icon and the text in that colour.
class ReleaseBannerBox : public QWidget {
 public:
  ReleaseBannerBox(const ReleaseBanner& banner, QWidget* parent) : QWidget(parent), tone_(banner.tone) {
    setObjectName(u"board-detail-banner"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14 + 22 + 10, 12, 14, 12);
    auto* text = new KitLabel(
        banner.text, TextStyles::callout, [tone = tone_](const QWidget* w) { return toneColor(w, tone); },
        this);
    text->setObjectName(u"board-detail-banner-text"_s);
    text->setMaxLines(6);
    row->addWidget(text, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = toneColor(this, tone_);
    p.fillPath(roundedRect(QRectF(rect()), 12), withOpacity(tone, 0.14));
    paintIcon(p, QRectF(14, (height() - 22) / 2.0, 22, 22),
              tone_ == IdeaStatusTone::warning ? IdeasGlyphs::hourglass : IdeasGlyphs::sealCheck, 22, tone);
  }

 private:
  IdeaStatusTone tone_;
};

KitLabel* textLabel(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(1000);
  return label;
}

QCoro::Task<> voteAndTell(std::shared_ptr<BoardItemDetailController> controller, QPointer<QWidget> screen) {
  std::exception_ptr failure;
  try {
    co_await controller->toggleVote();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && screen) showAppToast(screen, ideaVoteFailureText(failure, IdeasBoardStrings::of(screen)));
}

QCoro::Task<> refreshQuietly(std::shared_ptr<BoardItemDetailController> controller) {
  try {
    co_await controller->refresh();
  } catch (...) {
    // The card on screen stays as it was.
  }
}

}  // namespace

BoardItemDetailScreen::BoardItemDetailScreen(foundation::ProviderContainer& container, qint64 itemId,
                                             std::optional<BoardItem> known, std::function<void()> onBack,
                                             QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      itemId_(itemId),
      known_(std::move(known)),
      onBack_(std::move(onBack)),
      state_(foundation::AsyncValue<BoardItem>::loading()) {
  setObjectName(u"board-item-detail-"_s + QString::number(itemId_));
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setOnBack([this] { back(); });
  column->addWidget(bar_);
  body_ = new RebuiltScrollPage({.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 14}, this);
  // Pulling the card down (or F5) reads it again; a failure leaves the shown card as it was.
  auto* pull = new PullToRefresh(this);
  pull->setBody(body_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* c = &scope_.container();
  pull->setOnRefresh([c, id = itemId_] {
    return refreshQuietly(c->read(boardItemDetailControllerProvider(id).notifier()));
  });
  column->addWidget(pull, 1);

  scope_.watch(currentAppVersionProvider, [this](const std::optional<QString>& version) {
    runningVersion_ = version;
    render();
  });
  scope_.watch(boardItemDetailControllerProvider(itemId_),
               [this](const foundation::AsyncValue<BoardItem>& v) {
                 state_ = v;
                 render();
               });
  if (known_) {
    // After the first frame, and only while the page is still there.
    QPointer<BoardItemDetailScreen> self(this);
    QTimer::singleShot(0, this, [self] {
      if (!self || !self->known_) return;
      self->scope_.read(boardItemDetailControllerProvider(self->itemId_).notifier())->seed(*self->known_);
    });
  }
  render();
}

BoardItemDetailScreen::~BoardItemDetailScreen() = default;

std::optional<BoardItem> BoardItemDetailScreen::shownCard() const {
  if (const BoardItem* card = state_.valueOrNull()) return *card;
  return known_;
}

void BoardItemDetailScreen::back() {
  if (onBack_) {
    onBack_();
    return;
  }
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, u"/idea"_s), kBoardDetailArea);
}

void BoardItemDetailScreen::vote() {
  std::shared_ptr<BoardItemDetailController> controller =
      scope_.read(boardItemDetailControllerProvider(itemId_).notifier());
  foundation::spawn(voteAndTell(std::move(controller), QPointer<QWidget>(this)), kBoardDetailArea);
}

void BoardItemDetailScreen::render() {
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  const std::optional<BoardItem> card = shownCard();
  bar_->topBar()->setTitle(boardItemTitle(card ? &*card : nullptr, t));
  // The page is read as the submission it shows, not as the bar's "Idea": a reader says the pane's name as
  // the keyboard enters it. Without one it is read by its bar. Set only when it changes: naming the page makes
  // its reader's interface at once, which for a page not yet placed would read it as a window.
  if (const QString name = card ? card->title : QString(); name != accessibleName()) setAccessibleName(name);
  if (!card) {
    const ScrollPage page = body_->begin(/*centred=*/true);
    if (state_.hasError() && !state_.isLoading()) {
      KitLabel* error = textLabel(t.ideasBoardLoadFailed(), TextStyles::callout, true, page.column);
      error->setObjectName(u"board-detail-error"_s);
      error->setAlignment(Qt::AlignHCenter);
      page.layout->addWidget(error);
    } else {
      auto* spinner = new Spinner(page.column);
      spinner->setObjectName(u"board-detail-loading"_s);
      page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    body_->end();
    return;
  }
  const ScrollPage page = body_->begin(/*centred=*/false);
  auto* chips = new QWidget(page.column);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  chipRow->addWidget(new IdeaStatusChip(card->status, IdeaStatusChip::Kind::board, chips));
  if (card->isMine) {
    KitLabel* mine = textLabel(t.ideasBoardMine(), TextStyles::footnoteMedium, true, chips);
    mine->setObjectName(u"board-detail-mine"_s);
    mine->setMaxLines(1);
    chipRow->addWidget(mine);
  }
  chipRow->addStretch(1);
  page.layout->addWidget(chips);

  KitLabel* title = textLabel(card->title, TextStyle{24, QFont::Bold}, false, page.column);
  title->setObjectName(u"board-detail-title"_s);
  page.layout->addWidget(title);
  const QString date = SkeletonDateFormat(u"yMMMMd"_s, textsLocaleName(this))
                           .format(card->publishedAt.toLocal().toQDateTime());
  KitLabel* published = textLabel(t.ideasBoardPublished(date), TextStyles::footnote, true, page.column);
  published->setObjectName(u"board-detail-published"_s);
  page.layout->addWidget(published);
  if (showsStageStepper(card->status))
    page.layout->addWidget(new StageStepper(boardItemStage(card->status), page.column));
  QPointer<BoardItemDetailScreen> self(this);
  page.layout->addWidget(new VoteBar(
      *card,
      [self] {
        if (self) self->vote();
      },
      page.column));
  if (!card->description.isEmpty()) {
    KitLabel* description = textLabel(card->description, TextStyles::body, false, page.column);
    description->setObjectName(u"board-detail-description"_s);
    page.layout->addWidget(description);
  }
  if (!card->attachments.isEmpty())
    page.layout->addWidget(new IdeaAttachmentsView(scope_.container(), card->attachments, page.column));
  if (const std::optional<ReleaseBanner> banner = releaseBannerOf(*card, runningVersion_, t))
    page.layout->addWidget(new ReleaseBannerBox(*banner, page.column));
  body_->end();
}

}  // namespace halvoren

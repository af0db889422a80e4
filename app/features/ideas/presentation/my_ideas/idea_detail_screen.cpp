#include "app/features/ideas/presentation/my_ideas/idea_detail_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/features/ideas/application/idea_detail_controller.h"
#include "app/features/ideas/presentation/widgets/idea_attachments_view.h"
#include "app/features/ideas/presentation/widgets/idea_status_chip.h"
#include "app/features/ideas/presentation/widgets/ideas_glyphs.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/async_notifier_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kIdeaDetailArea = u"[IdeaDetail]"_s;

// An icon and a text in the accent colour, at the start of the line.
class BoardLink : public TapTarget {
 public:
  BoardLink(QString text, std::function<void()> onTap, QWidget* parent)
      : TapTarget(parent), text_(std::move(text)) {
    setObjectName(u"idea-detail-board-link"_s);
    setAccessibleName(text_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
  }
  QSize sizeHint() const override {
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    return QSize(int(std::ceil(20 + 6 + textWidth(text_, font) + 4)), 36);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = colors(this).accent;
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    paintIcon(p, QRectF(0, (height() - 20) / 2.0, 20, 20), IdeasGlyphs::arrowSquareOut, 20, accent);
    const double textH = QFontMetricsF(font).height();
    drawText(p, QRectF(26, (height() - textH) / 2, width() - 26, textH + 1), text_, font, accent,
             {.maxLines = 1, .wrap = false});
    paintInk(p, roundedRect(QRectF(rect()), 8));
  }

 private:
  QString text_;
};

KitLabel* wrapped(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(1000);
  return label;
}

QCoro::Task<> openOnBoard(foundation::ProviderContainer* container, QPointer<QWidget> context,
                          qint64 itemId) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, AppRoutes::boardItemDetailPath(itemId));
}

}  // namespace

QString ideaTypeLabel(const Idea& idea, const IdeasBoardStrings& t) {
  switch (idea.type) {
    case IdeaType::bug:
      return t.ideasBoardTypeBug();
    case IdeaType::idea:
      return t.ideasBoardTypeIdea();
    case IdeaType::unknown:
      break;
  }
  return idea.rawType;
}

IdeaDetailScreen::IdeaDetailScreen(foundation::ProviderContainer& container, qint64 ideaId,
                                   std::optional<Idea> known, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), scope_(container, this), ideaId_(ideaId), onBack_(std::move(onBack)) {
  setObjectName(u"idea-detail-"_s + QString::number(ideaId_));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  bar_->topBar()->setTitle(IdeasBoardStrings::of(parent ? parent : this).ideasBoardSubmission());
  bar_->topBar()->setOnBack([this] { back(); });
  column->addWidget(bar_);
  body_ = new RebuiltScrollPage({.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 14}, this);
  column->addWidget(body_, 1);
  if (known) {
    showIdea(*known);
    return;
  }
  scope_.watch(ideaDetailControllerProvider(ideaId_),
               [this](const foundation::AsyncValue<Idea>& v) { showValue(v); });
}

IdeaDetailScreen::~IdeaDetailScreen() = default;

void IdeaDetailScreen::back() {
  if (onBack_) {
    onBack_();
    return;
  }
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, u"/idea"_s), kIdeaDetailArea);
}

void IdeaDetailScreen::showValue(const foundation::AsyncValue<Idea>& value) {
  if (const Idea* idea = value.valueOrNull(); idea && !value.hasError()) {
    showIdea(*idea);
    return;
  }
  // Read by the bar's word again; while the submission loads, what says the page's title waits for it.
  if (!accessibleName().isEmpty()) setAccessibleName(QString());
  setScreenTitlePending(this, !(value.hasError() && !value.isLoading()));
  const ScrollPage page = body_->begin(/*centred=*/true);
  if (value.hasError() && !value.isLoading()) {
    KitLabel* error =
        wrapped(IdeasBoardStrings::of(this).ideasBoardLoadFailed(), TextStyles::callout, true, page.column);
    error->setObjectName(u"idea-detail-error"_s);
    error->setAlignment(Qt::AlignHCenter);
    page.layout->addWidget(error);
  } else {
    auto* spinner = new Spinner(page.column);
    spinner->setObjectName(u"idea-detail-loading"_s);
    page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  }
  body_->end();
}

void IdeaDetailScreen::showIdea(const Idea& idea) {
  // Read as the submission it shows, not as the bar's word, as the keyboard enters it or as it opens beside
  // the list.
  if (idea.title != accessibleName()) setAccessibleName(idea.title);
  setScreenTitlePending(this, false);
  const IdeasBoardStrings t = IdeasBoardStrings::of(this);
  const ScrollPage page = body_->begin(/*centred=*/false);
  auto* head = new QWidget(page.column);
  auto* headRow = new QHBoxLayout(head);
  headRow->setContentsMargins(0, 0, 0, 0);
  headRow->setSpacing(8);
  KitLabel* type = wrapped(ideaTypeLabel(idea, t), TextStyles::footnoteMedium, true, head);
  type->setObjectName(u"idea-detail-type"_s);
  type->setMaxLines(1);
  headRow->addWidget(type);
  headRow->addWidget(new IdeaStatusChip(idea.status, IdeaStatusChip::Kind::submission, head));
  headRow->addStretch(1);
  page.layout->addWidget(head);

  KitLabel* title = wrapped(idea.title, TextStyle{24, QFont::Bold}, false, page.column);
  title->setObjectName(u"idea-detail-title"_s);
  page.layout->addWidget(title);
  const QString locale = textsLocaleName(this);
  const QDateTime local = idea.createdAt.toLocal().toQDateTime();
  const QString when = SkeletonDateFormat(u"yMMMd"_s, locale).format(local) + u", "_s +
                       SkeletonDateFormat(u"Hm"_s, locale).format(local);
  KitLabel* created = wrapped(when, TextStyles::footnote, true, page.column);
  created->setObjectName(u"idea-detail-created"_s);
  page.layout->addWidget(created);
  if (idea.publicItemId) {
    QPointer<IdeaDetailScreen> self(this);
    const qint64 itemId = *idea.publicItemId;
    page.layout->addWidget(new BoardLink(
        t.ideasBoardOpenOnBoard(),
        [self, itemId] {
          if (self) self->openBoardCard(itemId);
        },
        page.column));
  }
  if (!idea.description.isEmpty()) {
    KitLabel* description = wrapped(idea.description, TextStyles::body, false, page.column);
    description->setObjectName(u"idea-detail-description"_s);
    page.layout->addWidget(description);
  }
  if (!idea.attachments.isEmpty())
    page.layout->addWidget(new IdeaAttachmentsView(scope_.container(), idea.attachments, page.column));
  body_->end();
}

void IdeaDetailScreen::openBoardCard(qint64 itemId) {
  foundation::spawn(openOnBoard(&scope_.container(), QPointer<QWidget>(this), itemId), kIdeaDetailArea);
}

}  // namespace halvoren

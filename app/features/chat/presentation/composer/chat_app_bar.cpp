#include "app/features/chat/presentation/composer/chat_app_bar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kept_text.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/core/utils/easing.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"
#include "app/features/chat/presentation/message_text_spans.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {
using namespace std::chrono_literals;
constexpr int kBarHeight = 54;
constexpr int kBarInset = 16;
constexpr int kBarButton = 44;
constexpr int kBarGap = 8;
}  // namespace

class ChatAppBar::TitleIsland : public TapTarget {
 public:
  TitleIsland(ChatAppBar* bar) : TapTarget(bar), bar_(bar) {
    setObjectName(QStringLiteral("chat-app-bar-title"));
    applyGlassShadow(this, std::nullopt);
  }
  QString title;
  QString lastSubtitle;
  QString lastTyping;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlass(p, this, QRectF(rect()), std::nullopt);
    const QRectF inner = QRectF(rect()).adjusted(16, 6, -16, -6);
    const QFont titleFont = kitFont(this, TextStyles::calloutSemibold);
    const QFont subFont = kitFont(this, TextStyles::footnote);
    const TextOptions one{.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false};
    const double blend = bar_->typingBlend();
    const bool hasSub = !lastSubtitle.isEmpty() || !lastTyping.isEmpty();
    const double titleH = QFontMetricsF(titleFont).height();
    const double subH = hasSub ? QFontMetricsF(subFont).height() : 0;
    const double top = inner.top() + (inner.height() - titleH - subH) / 2;
    titleText_.draw(p, QRectF(inner.left(), top, inner.width(), titleH), title, titleFont,
                    kitColors(this).textStrong, one);
    const QRectF subBox(inner.left(), top + titleH, inner.width(), subH);
    if (blend < 1) {
      p.setOpacity(1 - blend);
      subtitleText_.draw(p, subBox, lastSubtitle, subFont, kitColors(this).textMuted, one);
    }
    if (blend > 0) {
      p.setOpacity(blend);
      typingText_.draw(p, subBox, lastTyping, subFont, colors(this).accent, one);
    }
  }

 private:
  ChatAppBar* bar_;
  // The island floats over the message list and paints again with every scroll step under it: its texts
  // are laid out once, and again only when they change.
  KeptText titleText_;
  KeptText subtitleText_;
  KeptText typingText_;
};

ChatAppBar::ChatAppBar(QWidget* parent)
    : QWidget(parent),
      back_(new GlassIconButton(composer_glyphs::back, QString(), this)),
      island_(new TitleIsland(this)),
      trailing_(new TapTarget(this)) {
  setObjectName(QStringLiteral("chat-app-bar"));
  // The chat's top row of controls: a banner of another chat's message rests below it.
  keepUncoveredByBanners(this);
  setFixedHeight(kBarHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  back_->setObjectName(QStringLiteral("chat-app-bar-back"));
  trailing_->setObjectName(QStringLiteral("chat-app-bar-trailing"));
  fade_ = std::make_unique<ClockAnimation>(clockOf(this), 200ms);
  fade_->setCurves(easeOutCubic, [](double x) { return 1 - easeOutCubic(1 - x); });
  fade_->setOnTick([this] { island_->update(); });
  island_->setEnabled(true);
  island_->setObjectName(QStringLiteral("chat-app-bar-title"));
}

ChatAppBar::~ChatAppBar() = default;

// The setters repaint only on a change: the chat screen sets them again on every change of the chat's state,
// and a repaint of the bar repaints the messages under its glass.
void ChatAppBar::setTitle(const QString& title) {
  if (island_->title == title) return;
  island_->title = title;
  speakTitle();
  island_->update();
}

void ChatAppBar::setUntitledName(const QString& name) {
  if (untitledName_ == name) return;
  untitledName_ = name;
  speakTitle();
}

void ChatAppBar::setSubtitle(const QString& subtitle) {
  if (subtitle_ == subtitle) return;
  subtitle_ = subtitle;
  island_->lastSubtitle = subtitle;
  island_->setProperty("presence", subtitle);
  speakTitle();
  island_->update();
}

void ChatAppBar::speakTitle() {
  // The island paints the name and the line under it itself; screen readers read both from here.
  const QString title = island_->title.trimmed().isEmpty() ? untitledName_ : island_->title;
  island_->setAccessibleName(
      island_->lastSubtitle.isEmpty() ? title : title + QStringLiteral(", ") + island_->lastSubtitle);
  // The avatar at the end opens the chat's info: read as the chat it stands for.
  trailing_->setAccessibleName(title);
}

void ChatAppBar::setTyping(bool typing, const QString& typingText) {
  if (typing == typing_ && typingText == typingText_) return;
  typingText_ = typingText;
  if (typing) island_->lastTyping = typingText;
  if (typing != typing_) {
    typing_ = typing;
    typing ? fade_->forward() : fade_->reverse();
  }
  island_->update();
}

double ChatAppBar::typingBlend() const { return fade_->curvedValue(); }

void ChatAppBar::setOnBack(std::function<void()> onBack, const QString& backLabel) {
  back_->setOnTap(std::move(onBack));
  back_->setAccessibleName(backLabel);
  back_->setToolTip(backLabel);
}

void ChatAppBar::setOnTitleTap(std::function<void()> onTitleTap) { island_->setOnTap(std::move(onTitleTap)); }

void ChatAppBar::setOnTrailingTap(std::function<void()> onTrailingTap) {
  trailing_->setOnTap(std::move(onTrailingTap));
}

void ChatAppBar::setActions(QList<QWidget*> actions) {
  // The actions come once the chat has loaded, long after the screen was built: left where they were made,
  // Tab would reach them after the composer's last control. They stand before the avatar, as drawn, and the
  // keyboard on one goes to its namesake before the old one goes.
  RebuiltPart rebuilt({});
  for (QWidget* a : std::as_const(actions_)) rebuilt.add(a);
  actions_ = std::move(actions);
  for (QWidget* a : std::as_const(actions_)) {
    a->setParent(this);
    a->stackUnder(trailing_);
    rebuilt.place(a);
  }
  layOut();
  rebuilt.handBack(this);
  rebuilt.drop();
}

void ChatAppBar::setAvatar(QWidget* avatar) {
  delete avatar_;
  avatar_ = avatar;
  if (avatar_) {
    avatar_->setParent(trailing_);
    avatar_->setAttribute(Qt::WA_TransparentForMouseEvents, trailing_->hasOnTap());
    avatar_->show();
  }
  layOut();
}

int ChatAppBar::sideBlockWidth() const {
  const int n = static_cast<int>(actions_.size());
  return (n + 1) * kBarButton + n * kBarGap;
}

QRect ChatAppBar::titleIslandGeometry() const { return island_->geometry(); }

void ChatAppBar::layOut() {
  const int w = width();
  const int side = sideBlockWidth();
  const int top = (kBarHeight - kBarButton) / 2;
  back_->move(kBarInset, top);
  const int middleLeft = kBarInset + side;
  const int middleRight = w - kBarInset - side;
  island_->setGeometry(middleLeft + 16, 6, std::max(0, middleRight - middleLeft - 32), kBarHeight - 12);
  int x = w - kBarInset - kBarButton;
  trailing_->setGeometry(x, top, kBarButton, kBarButton);
  if (avatar_) avatar_->move((kBarButton - avatar_->width()) / 2, (kBarButton - avatar_->height()) / 2);
  for (int i = static_cast<int>(actions_.size()) - 1; i >= 0; --i) {
    x -= kBarGap + kBarButton;
    actions_[i]->setGeometry(x, top, kBarButton, kBarButton);
  }
}

void ChatAppBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

}  // namespace halvoren

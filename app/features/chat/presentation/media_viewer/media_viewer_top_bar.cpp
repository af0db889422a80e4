#include "app/features/chat/presentation/media_viewer/media_viewer_top_bar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/presentation/media_viewer/viewer_glyph_button.h"
#include "app/features/chat/presentation/media_viewer/viewer_texts.h"
#include "app/l10n/chat_media_viewer_strings.h"
#include "app/l10n/texts_locale.h"
#include "foundation/async/clock.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>

namespace halvoren {

namespace {

constexpr TextStyle kSenderStyle{17, QFont::DemiBold};
constexpr int kActionGap = 4;
constexpr int kBarPadding = 8;
const QColor kScrimTop(0, 0, 0, 140);  // black at 55 %, fading out to the bar's bottom edge

QColor viewerWhite(const QWidget*) { return Qt::white; }
QColor viewerWhiteMuted(const QWidget*) { return QColor(255, 255, 255, 191); }  // white at 75 %

}  // namespace

MediaViewerTopBar::MediaViewerTopBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("media-viewer-top-bar"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kBarPadding, kBarPadding, kBarPadding, kBarPadding);
  row->setSpacing(12);
  close_ =
      new ViewerGlyphButton(ViewerGlyphs::close, ChatMediaViewerStrings::of(this).mediaViewerClose(), this);
  close_->setObjectName(QStringLiteral("media-viewer-close"));
  row->addWidget(close_, 0, Qt::AlignVCenter);

  auto* titles = new QVBoxLayout;
  titles->setContentsMargins(0, 0, 0, 0);
  titles->setSpacing(1);
  sender_ = new KitLabel(QString(), kSenderStyle, viewerWhite, this);
  sender_->setObjectName(QStringLiteral("media-viewer-sender"));
  sender_->setMaxLines(1);
  date_ = new KitLabel(QString(), TextStyles::caption, viewerWhiteMuted, this);
  date_->setObjectName(QStringLiteral("media-viewer-date"));
  date_->setMaxLines(1);
  titles->addStretch(1);
  titles->addWidget(sender_);
  titles->addWidget(date_);
  titles->addStretch(1);
  row->addLayout(titles, 1);

  counter_ = new KitLabel(QString(), TextStyles::caption, viewerWhiteMuted, this);
  counter_->setObjectName(QStringLiteral("media-viewer-counter"));
  counter_->setMaxLines(1);
  row->addWidget(counter_, 0, Qt::AlignVCenter);

  actions_ = new QHBoxLayout;
  actions_->setContentsMargins(0, 0, 0, 0);
  actions_->setSpacing(kActionGap);
  row->addLayout(actions_);
  const ChatMediaViewerStrings s = ChatMediaViewerStrings::of(this);
  forward_ = addAction(ViewerGlyphs::forward, s.mediaViewerForward(), QStringLiteral("media-viewer-forward"));
  save_ = addAction(ViewerGlyphs::save, s.mediaViewerSave(), QStringLiteral("media-viewer-save"));
  share_ = addAction(ViewerGlyphs::share, s.mediaViewerShare(), QStringLiteral("media-viewer-share"));
  showInChat_ = addAction(ViewerGlyphs::showInChat, s.mediaViewerShowInChat(),
                          QStringLiteral("media-viewer-show-in-chat"));
  delete_ = addAction(ViewerGlyphs::trash, s.mediaViewerDelete(), QStringLiteral("media-viewer-delete"));
  setState({});
}

void MediaViewerTopBar::setState(MediaViewerTopBarState state) {
  state_ = std::move(state);
  close_->setOnTap(state_.onClose);
  const QString sender = senderText();
  sender_->setText(sender);
  sender_->setVisible(!sender.isEmpty());
  const QString date = dateText();
  date_->setText(date);
  date_->setVisible(!date.isEmpty());
  counter_->setText(counterText());
  counter_->setVisible(state_.count != 0);
  rebuildActions();
}

QString MediaViewerTopBar::senderText() const {
  if (!state_.item) return {};
  return viewerSenderName(state_.item->senderId, state_.participants,
                          ChatMediaViewerStrings::of(this).mediaViewerFormerMember(), state_.item->senderName)
      .value_or(QString());
}

QString MediaViewerTopBar::dateText() const {
  if (!state_.item) return {};
  const ChatMediaViewerStrings s = ChatMediaViewerStrings::of(this);
  return viewerDateSubtitle(state_.item->sentAt, clockOf(this).now(), textsLocaleName(this),
                            {s.mediaViewerToday(), s.mediaViewerYesterday()});
}

QString MediaViewerTopBar::counterText() const {
  if (state_.count == 0) return {};
  return ChatMediaViewerStrings::of(this).mediaViewerCounter(state_.index + 1, state_.count);
}

ViewerGlyphButton* MediaViewerTopBar::addAction(char32_t glyph, const QString& label, const QString& key) {
  auto* button = new ViewerGlyphButton(glyph, label, this);
  button->setObjectName(key);
  actions_->addWidget(button);
  return button;
}

void MediaViewerTopBar::rebuildActions() {
  const bool any = state_.count > 0;
  const auto offer = [](ViewerGlyphButton* button, bool shown, std::function<void()> onTap) {
    button->setVisible(shown);
    button->setOnTap(shown ? std::move(onTap) : std::function<void()>());
  };
  offer(forward_, any && state_.onForward, state_.onForward);
  offer(save_, any, state_.saving ? std::function<void()>() : state_.onSave);
  offer(share_, any, state_.onShare);
  offer(showInChat_, any && state_.onShowInChat, state_.onShowInChat);
  offer(delete_, any && state_.onDelete, state_.onDelete);
}

void MediaViewerTopBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient scrim(0, 0, 0, height());
  scrim.setColorAt(0, kScrimTop);
  scrim.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(rect(), scrim);
}

}  // namespace halvoren

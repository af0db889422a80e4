#include "app/features/chat/presentation/composer/mention_suggestions.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <algorithm>

namespace halvoren {

namespace {

class MentionRow : public TapTarget {
 public:
  MentionRow(const ChatParticipantInfo& who, QWidget* parent) : TapTarget(parent), who_(who) {
    setObjectName(QStringLiteral("mention-row-%1").arg(who.id));
    setCursor(Qt::PointingHandCursor);
    auto* avatar = new HalvorenAvatar(who.displayName(), who.id, 40, this);
    avatar->setAvatarUrl(who.avatarUrl);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    avatar->move(12, 6);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double left = 12 + 40 + 10;
    const double w = width() - left - 12;
    const QString username = who_.username.value_or(QString());
    const QFont nameFont = kitFont(this, TextStyles::calloutSemibold);
    const QFont userFont = kitFont(this, TextStyles::footnote);
    const double nameH = QFontMetricsF(nameFont).height();
    const double userH = username.isEmpty() ? 0 : QFontMetricsF(userFont).height();
    const double top = (height() - nameH - userH) / 2;
    const TextOptions one{.maxLines = 1, .wrap = false};
    drawText(p, QRectF(left, top, w, nameH), who_.displayName(), nameFont, kitColors(this).labelPrimary, one);
    if (!username.isEmpty())
      drawText(p, QRectF(left, top + nameH, w, userH), QLatin1Char('@') + username, userFont,
               kitColors(this).labelSecondary, one);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
  }

 private:
  ChatParticipantInfo who_;
};

}  // namespace

MentionSuggestions::MentionSuggestions(QWidget* parent)
    : QWidget(parent), scroll_(new ScrollPageArea(this)), rows_(new QWidget) {
  setObjectName(QStringLiteral("mention-suggestions"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->viewport()->setAutoFillBackground(false);
  setScrollPageWidget(scroll_, rows_);
  auto* column = new QVBoxLayout(rows_);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(0);
}

void MentionSuggestions::setCandidates(QList<ChatParticipantInfo> candidates) {
  candidates_ = std::move(candidates);
  qDeleteAll(rows_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  for (int i = 0; i < candidates_.size(); ++i) {
    auto* row = new MentionRow(candidates_[i], rows_);
    row->setFixedHeight(kRowHeight);
    row->setOnTap([this, i] { select(i); });
    rows_->layout()->addWidget(row);
  }
  setFixedHeight(sizeHint().height());
}

void MentionSuggestions::select(int row) {
  if (row >= 0 && row < candidates_.size() && onSelect_) onSelect_(candidates_[row]);
}

QSize MentionSuggestions::sizeHint() const {
  const int list = std::min(kMaxListHeight, 8 + static_cast<int>(candidates_.size()) * kRowHeight);
  return {320, list + 4};
}

void MentionSuggestions::resizeEvent(QResizeEvent*) { scroll_->setGeometry(0, 0, width(), height() - 4); }

void MentionSuggestions::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(QRectF(0, 0, width(), height() - 4), 16), colors(this).surface);
}

}  // namespace halvoren

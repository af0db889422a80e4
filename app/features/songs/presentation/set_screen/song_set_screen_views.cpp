#include "app/features/songs/presentation/set_screen/song_set_screen_views.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kSongSetEditHeight = 44;
constexpr int kSongSetEditPadding = 12;

}  // namespace

SongSetLoadFailure::SongSetLoadFailure(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(0);
  column->addStretch(1);
  message_ = new KitLabel(
      {}, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  message_->setObjectName(u"song-set-load-error"_s);
  message_->setAlignment(Qt::AlignCenter);
  message_->setMaxLines(6);
  column->addWidget(message_);
  column->addSpacing(16);
  button_ = new SecondaryButton({}, this);
  button_->setObjectName(u"song-set-retry"_s);
  column->addWidget(button_);
  column->addStretch(1);
}

void SongSetLoadFailure::setData(const QString& message, const QString& actionLabel,
                                 std::function<void()> action) {
  message_->setText(message);
  button_->setLabel(actionLabel);
  button_->setOnPressed(std::move(action));
}

QString SongSetLoadFailure::message() const { return message_->text(); }

SongSetEditButton::SongSetEditButton(QString label, std::function<void()> action, QWidget* parent)
    : TapTarget(parent), label_(std::move(label)) {
  setObjectName(u"song-set-edit"_s);
  setAccessibleName(label_);
  setFocusPolicy(Qt::StrongFocus);
  setOnTap(std::move(action));
  setFixedSize(sizeHint());
}

QSize SongSetEditButton::sizeHint() const {
  const QFontMetrics metrics(kitFont(this, TextStyles::body));
  const int width = std::max(kSongSetEditHeight, metrics.horizontalAdvance(label_) + 2 * kSongSetEditPadding);
  return QSize(width, kSongSetEditHeight);
}

void SongSetEditButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const KitPalette k = kitColors(this);
  const QRectF pill = QRectF(rect()).adjusted(0, 4, 0, -4);
  QPainterPath path;
  path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.fillPath(path, k.fillTertiary);
  paintInk(p, path);
  p.setFont(kitFont(this, TextStyles::body));
  p.setPen(k.labelPrimary);
  p.drawText(rect(), Qt::AlignCenter, label_);
}

}  // namespace halvoren

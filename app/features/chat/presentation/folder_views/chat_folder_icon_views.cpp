#include "app/features/chat/presentation/folder_views/chat_folder_icon_views.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/domain/folders/chat_folder_glyph.h"
#include "app/l10n/chat_folders_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr double kIconButtonSize = 62;
constexpr double kIconButtonGlyph = 28;
constexpr double kIconButtonFillOpacity = 0.12;

QVBoxLayout* insetColumn(QWidget* owner, int top) {
  auto* column = new QVBoxLayout(owner);
  column->setContentsMargins(16, top, 16, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

ChatFolderCaption::ChatFolderCaption(const QString& text, ChatFolderCaptionTone tone, QWidget* parent)
    : QWidget(parent), tone_(tone) {
  label_ = new KitLabel(text, TextStyles::footnote, {}, this);
  label_->setMaxLines(0);
  setTone(tone);
  insetColumn(this, 8)->addWidget(label_);
}

void ChatFolderCaption::setText(const QString& text) { label_->setText(text); }

QString ChatFolderCaption::text() const { return label_->text(); }

void ChatFolderCaption::setTone(ChatFolderCaptionTone tone) {
  tone_ = tone;
  label_->setColor(tone == ChatFolderCaptionTone::warning
                       ? KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).red; })
                       : KitLabel::ColorOf([](const QWidget* w) { return kitColors(w).labelTertiary; }));
}

ChatFolderSectionHeader::ChatFolderSectionHeader(const QString& title, QWidget* parent) : QWidget(parent) {
  label_ = new KitLabel(
      title, TextStyles::footnoteMedium, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  auto* column = insetColumn(this, 16);
  column->setContentsMargins(16, 16, 16, 6);
  column->addWidget(label_);
}

ChatFolderIconButton::ChatFolderIconButton(std::optional<QString> iconKey, std::function<void()> onTap,
                                           QWidget* parent)
    : TapTarget(parent), iconKey_(std::move(iconKey)) {
  setObjectName(QStringLiteral("chat-folder-icon-button"));
  setFixedSize(sizeHint());
  setAccessibleName(ChatFoldersStrings::of(this).chatFolderIconChoose());
  setOnTap(std::move(onTap));
}

void ChatFolderIconButton::setIconKey(std::optional<QString> iconKey) {
  iconKey_ = std::move(iconKey);
  update();
}

void ChatFolderIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, kIconButtonSize, kIconButtonSize);
  QPainterPath circle;
  circle.addEllipse(box);
  const QColor accent = colors(this).accent;
  p.fillPath(circle, withOpacity(accent, kIconButtonFillOpacity));
  paintIcon(p, box, chatFolderGlyph(iconKey_).regular, kIconButtonGlyph, accent);
  paintInk(p, circle);
}

}  // namespace halvoren

#include "app/features/home/presentation/home_placeholder_tab.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/l10n/home_strings.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kTopGap = 54;
constexpr int kHomePlaceholderTabIconSize = 48;

class GlyphView : public QWidget {
 public:
  GlyphView(char32_t glyph, QWidget* parent) : QWidget(parent), glyph_(glyph) {
    setFixedSize(kHomePlaceholderTabIconSize, kHomePlaceholderTabIconSize);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), glyph_, kHomePlaceholderTabIconSize, kitColors(this).labelSecondary);
  }

 private:
  char32_t glyph_;
};

}  // namespace

HomePlaceholderTab::HomePlaceholderTab(char32_t glyph, QString title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("home-placeholder"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, kTopGap, 16, 16);
  column->setSpacing(12);
  column->addWidget(new GlyphView(glyph, this), 0, Qt::AlignHCenter);
  title_ = new KitLabel(
      std::move(title), TextStyles::title, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
  title_->setObjectName(QStringLiteral("home-placeholder-title"));
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  column->addWidget(title_);
  message_ = new KitLabel(
      QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  message_->setObjectName(QStringLiteral("home-placeholder-message"));
  message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  message_->setMaxLines(3);
  column->addWidget(message_);
  column->addStretch(1);
  applyTexts();
}

QString HomePlaceholderTab::title() const { return title_->text(); }
QString HomePlaceholderTab::message() const { return message_->text(); }

void HomePlaceholderTab::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) applyTexts();
}

void HomePlaceholderTab::applyTexts() { message_->setText(HomeStrings::of(this).homePlaceholderMessage()); }

}  // namespace halvoren

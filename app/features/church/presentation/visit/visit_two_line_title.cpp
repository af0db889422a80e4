#include "app/features/church/presentation/visit/visit_two_line_title.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

VisitTwoLineTitle::VisitTwoLineTitle(const QString& title, const std::optional<QString>& subtitle,
                                     QWidget* parent)
    : VisitTwoLineTitle(title, subtitle, Style{}, parent) {}

VisitTwoLineTitle::VisitTwoLineTitle(const QString& title, const std::optional<QString>& subtitle,
                                     Style style, QWidget* parent)
    : QWidget(parent), style_(style) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  KitLabel::ColorOf titleColor = style.titleColor;
  if (!titleColor) titleColor = [](const QWidget* w) { return kitColors(w).labelPrimary; };
  title_ = new KitLabel(title, style.title, std::move(titleColor), this);
  title_->setMaxLines(style.titleLines);
  title_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(title_);
  if (subtitle) {
    subtitle_ = new KitLabel(
        *subtitle, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
    subtitle_->setMaxLines(style.subtitleLines);
    subtitle_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(subtitle_);
  }
}

}  // namespace halvoren

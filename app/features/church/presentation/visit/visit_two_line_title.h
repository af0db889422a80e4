// VisitTwoLineTitle: a title over an optional subtitle in smaller secondary text, each cut with an ellipsis
// at its line limit: the title part of the visit card's rows and of the visit page's schedule, step, address
// and question rows.
//
//   auto* title = new VisitTwoLineTitle(u"Next service"_s, u"Sunday, 18:00 · today"_s, this);
//   row->setTitleWidget(title);
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class KitLabel;

class VisitTwoLineTitle : public QWidget {
  Q_OBJECT

 public:
  struct Style {
    TextStyle title = TextStyles::body;
    int titleLines = 1;
    int subtitleLines = 2;
    // The title's colour; the primary text colour when empty.
    std::function<QColor(const QWidget*)> titleColor;
  };

  VisitTwoLineTitle(const QString& title, const std::optional<QString>& subtitle, QWidget* parent = nullptr);
  VisitTwoLineTitle(const QString& title, const std::optional<QString>& subtitle, Style style,
                    QWidget* parent = nullptr);

  KitLabel* title() const { return title_; }
  const Style& style() const { return style_; }
  // Null without a subtitle.
  KitLabel* subtitle() const { return subtitle_; }

 private:
  Style style_;
  KitLabel* title_;
  KitLabel* subtitle_ = nullptr;
};

}  // namespace halvoren

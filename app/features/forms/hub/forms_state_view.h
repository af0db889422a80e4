// The centred views of the forms lists: FormsStateView (a large icon, a title carrying the key and a message:
// "nothing here yet") and FormsErrorView (a message carrying the key and a "Retry" text button keyed
// key + "-retry").
//
//   layout->addWidget(new FormsStateView(title, text, u"forms-empty-title"_s, FormsGlyphs::tray, column));
//   layout->addWidget(new FormsErrorView(text, u"forms-list-error"_s, retryLabel, [] { reload(); }, column));
//
// UI thread only.
#pragma once

#include "app/features/forms/hub/forms_glyphs.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class FormsStateView : public QWidget {
  Q_OBJECT

 public:
  FormsStateView(const QString& title, const QString& text, const QString& titleKey,
                 char32_t icon = FormsGlyphs::clipboardText, QWidget* parent = nullptr);
};

class FormsErrorView : public QWidget {
  Q_OBJECT

 public:
  FormsErrorView(const QString& text, const QString& key, const QString& retryLabel,
                 std::function<void()> onRetry, QWidget* parent = nullptr);
};

}  // namespace halvoren

// CentredMessage: the kit's centred message, what a screen or a list shows in place of its content (nothing
// here yet, it failed, not for you, wait): from the top, an optional large glyph or spinner, a title, a body
// and an action (a primary, a secondary or a text button) or a control of the caller's, each optional,
// centred.
//
//   new CentredMessage({.key = u"song-set-link-sign-in"_s, .title = t, .body = b,
//                       .action = MessageAction{.label = u"Sign in"_s, .look = MessageAction::Look::primary,
//                                               .onPressed = [this] { signIn(); }},
//                       .fillsArea = true}, this);
//   page.layout->addWidget(new CentredMessage({.key = u"forms-list-error"_s, .body = text,
//                                              .action = MessageAction{.key = u"forms-list-error-retry"_s,
//                                                  .label = retry, .look = MessageAction::Look::text,
//                                                  .onPressed = reload}}, page.column));
//   new CentredMessage({.key = u"public-form"_s, .loading = true, .fillsArea = true}, this);
//
// Keys: the title is `key`, the body "<key>-body" (or `key` without a title), the action "<key>-action" unless
// it names its own, the spinner "<key>-loading". A message that fills its area stands a third of the way down
// (one stretch above it, two below) in a column at most 480 px wide, 24 px clear of the edges; otherwise it is
// as tall as its content, for a page that places it (RebuiltScrollPage, a screen's column).
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct MessageAction {
  enum class Look { primary, secondary, text };

  QString key;  // the button's object name; "<message key>-action" when empty
  QString label;
  Look look = Look::secondary;
  std::function<void()> onPressed;
};

struct CentredMessageArgs {
  QString key;
  QString title;
  std::optional<QString> body;
  std::optional<MessageAction> action;
  // A glyph (Icons, a feature's glyphs) above the title, in the tertiary label colour; none when 0.
  char32_t icon = 0;
  int iconSize = 48;
  // A spinner above the title (in place of the glyph): the message of something under way, or alone the
  // loading view.
  bool loading = false;
  TextStyle bodyStyle = TextStyles::body;
  bool fillsArea = false;
  // A control of the caller's under the body, centred at its own width, for one that changes after the
  // message is built (a load-more button that shows its progress, which an action cannot); the message
  // takes it over. Keyed by the caller. Under the action when there is both.
  QWidget* control = nullptr;
};

class CentredMessage : public QWidget {
  Q_OBJECT

 public:
  explicit CentredMessage(CentredMessageArgs args, QWidget* parent = nullptr);
};

}  // namespace halvoren

// The views the set link screen shows at its gates: SongSetLinkMessage (a centred title, an optional body and
// an optional button drawn as a primary or a secondary one; the key names the title, "<key>-action" the
// button) and songSetLinkLoading (a centred spinner, key "song-set-link-loading").
//
//   new SongSetLinkMessage({.key = u"song-set-link-sign-in"_s, .title = t, .body = b,
//                           .action = SongSetLinkAction{u"Sign in"_s, true, [this] { signIn(); }}}, this);
//
// The column is at most 480 px wide and keeps clear of the window's edges. UI thread only.
#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct SongSetLinkAction {
  QString label;
  bool primary = false;
  std::function<void()> onPressed;
};

struct SongSetLinkMessageArgs {
  QString key;
  QString title;
  std::optional<QString> body;
  std::optional<SongSetLinkAction> action;
};

class SongSetLinkMessage : public QWidget {
  Q_OBJECT

 public:
  explicit SongSetLinkMessage(SongSetLinkMessageArgs args, QWidget* parent = nullptr);
};

QWidget* songSetLinkLoading(QWidget* parent);

}  // namespace halvoren

// HomeShellSearch: the home shell's side of the app's single search field. It opens and closes the shell
// search (the bottom chrome with the scope bar and a HomeSearchBar), answers the app-wide request to open the
// search while the shell is the page on top, keeps the field and the global search query in step, gives the
// field up when another place claims it, publishes the shell's section to the search, and places the chrome.
//
//   auto* search = new HomeShellSearch(container, page, [this] { return isOnTop(); }, this);
//   search->open();                       // the rail's search button
//   search->placeChrome(pageRect, pinnedList);
//
// The opener it registers (registerOpener, after the shell's first frame) stays registered when the shell is
// gone and then answers false, so the shortcut falls back to the overlay field. The chrome reports its bounds
// as "home-search" for the results panel. UI thread only.
#pragma once

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

class HomeSearchBar;

class HomeShellSearch : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPinnedChromeWidth = 360;
  static constexpr int kCentredChromeWidth = 600;

  HomeShellSearch(foundation::ProviderContainer& container, QWidget* page, std::function<bool()> isOnTop,
                  QObject* parent = nullptr);
  ~HomeShellSearch() override;

  bool isOpen() const { return open_; }
  void open();
  void close();
  // The opener: false unless the shell is on top; else opens and answers true.
  bool claimIfOnTop();
  void registerOpener();
  void publishSection(const std::optional<QString>& section);
  // Places the chrome over the bottom edge of `page` (its own coordinates): at most 360 wide on the left when
  // the displayed slot's list is pinned beside its detail (tablet layout), at most 600 wide and centred on a
  // tablet layout otherwise, the full width below it.
  void placeChrome(bool listPinned);

  TextEditingController& text() { return text_; }
  FocusNode& focus() { return focus_; }
  // Null until the search first opens.
  QWidget* chrome() const { return chrome_; }
  HomeSearchBar* bar() const { return bar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void openChanged(bool open);

 private:
  // The chrome is built when the search first opens: most starts never open it, and the first screen waits
  // for what its shell builds.
  void ensureChrome();
  void onTextChanged();
  void syncFieldFromQuery(const QString& query);

  foundation::ConsumerScope scope_;
  QPointer<QWidget> page_;
  std::function<bool()> isOnTop_;
  TextEditingController text_;
  FocusNode focus_;
  QWidget* chrome_ = nullptr;
  HomeSearchBar* bar_ = nullptr;
  bool open_ = false;
  bool pinned_ = false;
  bool syncing_ = false;
};

}  // namespace halvoren

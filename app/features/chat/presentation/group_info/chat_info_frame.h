// ChatInfoFrame: what the info screens of a group and of a channel share: the top bar whose Back returns to
// the chat, the loading, error and page states, and a page of one centred column holding the part the
// screen rebuilds on each state, the tab bar (the screen's own leading tabs, then media, files, links and
// voice; pinned under the top bar once the page has scrolled past it), an optional pane shown under the leading tab, and the content tab views, which keep their own
// state and are built again only when the viewer's right to manage them changes.
//
//   class GroupInfoScreen : public ChatInfoFrame {
//     GroupInfoScreen(container, chatId)
//         : ChatInfoFrame(container, chatId, {.keyPrefix = u"group-info"_s, .texts = groupFrameTexts, ...}) {}
//     void retryLoad() override { ... }
//   };
//   replaceDynamic(buildHeaderAndTiles(page()));   // on each state, once the chat is known
//   ensureTabViews(canManage, names);
//   showPage();
//
// Keys (from the prefix): "<prefix>-loading", the error's key as given, "<prefix>-tabs",
// "<prefix>-tab-media", "-files", "-links", "-voice". UI thread only; the container outlives the frame.
#pragma once

#include "app/core/ui/inputs/sliver_segmented_bar_delegate.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class AuthTopBar;

struct ChatInfoFrameTexts {
  QString title;
  QString loadFailed;  // the error state's text
  QList<HalvorenSegment> leadingTabs;
};

struct ChatInfoFrameOptions {
  QString keyPrefix;  // "group-info"
  // The texts in the frame's language, read once the frame is a widget.
  std::function<ChatInfoFrameTexts(const QWidget* frame)> texts;
  QString errorKey;
  QString area;  // the log area of the work the frame starts
  bool scrollableTabs = false;
  bool leadingPane = false;  // a pane under the tab bar, shown while the first leading tab is selected
};

class ChatInfoFrame : public QWidget {
  Q_OBJECT

 public:
  QStackedWidget* body() const { return stack_; }
  AuthTopBar* topBar() const { return bar_; }
  // The tab bar's header; none before the page is built.
  SliverSegmentedBarHeader* tabsHeader() const { return tabs_; }

 protected:
  ChatInfoFrame(foundation::ProviderContainer& container, qint64 chatId, ChatInfoFrameOptions options,
                QWidget* parent);

  // The error state's Retry.
  virtual void retryLoad() = 0;

  void showLoading();
  void showError();
  void showPage();
  // The column of the page (built on first use): the parent of what the screen puts on it.
  QWidget* page();
  // Puts `fresh` where the part rebuilt on each state was, and drops the old one.
  void replaceDynamic(QWidget* fresh);
  // The same for the pane under the leading tab.
  void replaceLeadingPane(QWidget* fresh);
  // Builds the content tab views again when `manage` differs from the last time; `names` names the
  // senders in the file and voice tabs.
  void ensureTabViews(bool manage, const QHash<qint64, QString>& names);
  int tabIndex() const { return tab_; }
  void selectTabIndex(int index);

  void paintEvent(QPaintEvent* event) override;

  foundation::ConsumerScope scope_;
  qint64 chatId_;
  AuthTopBar* bar_ = nullptr;

 private:
  void buildPage();
  void showTab();

  ChatInfoFrameOptions options_;
  QList<HalvorenSegment> leadingTabs_;
  int tab_ = 0;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* page_ = nullptr;
  QVBoxLayout* pageColumn_ = nullptr;
  QWidget* dynamic_ = nullptr;
  SliverSegmentedBarHeader* tabs_ = nullptr;
  SliverSegmentedBarDelegate tabsDelegate_;
  QWidget* leadingPane_ = nullptr;
  QList<QWidget*> contentTabs_;  // media, files, links, voice
  std::optional<bool> tabsManage_;
};

}  // namespace halvoren

#include "app/features/chat/presentation/group_info/chat_info_frame.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tab_chain_place.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/group_info/chat_info_tab_openers.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/l10n/chat_group_info_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kInfoMediaGlyph = 0xE2CA;  // image
constexpr char32_t kInfoFilesGlyph = 0xE230;  // file
constexpr char32_t kInfoLinksGlyph = 0xE2E2;  // link
constexpr char32_t kInfoVoiceGlyph = 0xE326;  // microphone
constexpr int kInfoPageWidth = 680;

}  // namespace

ChatInfoFrame::ChatInfoFrame(foundation::ProviderContainer& container, qint64 chatId,
                             ChatInfoFrameOptions options, QWidget* parent)
    : QWidget(parent), scope_(container, this), chatId_(chatId), options_(std::move(options)) {
  setObjectName(options_.keyPrefix);
  const ChatInfoFrameTexts texts = options_.texts(this);
  leadingTabs_ = texts.leadingTabs;
  QPointer<ChatInfoFrame> self(this);
  auto* appBar = new HalvorenAppBar(this);
  bar_ = appBar->topBar();
  bar_->setTitle(texts.title);
  bar_->setOnBack([self, chatId] {
    if (self) {
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::chatPath(chatId)),
                        self->options_.area);
    }
  });
  stack_ = new QStackedWidget(this);
  loading_ = infoSpinner(options_.keyPrefix + u"-loading"_s, stack_);
  error_ = infoMessage(
      texts.loadFailed, options_.errorKey, ChatGroupInfoStrings::of(this).chatInfoRetry(),
      [self] {
        if (self) self->retryLoad();
      },
      stack_);
  scroll_ = makeTransparentScrollArea(stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(scroll_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(appBar);
  layout->addWidget(stack_, 1);
}

void ChatInfoFrame::showLoading() { stack_->setCurrentWidget(loading_); }

void ChatInfoFrame::showError() { stack_->setCurrentWidget(error_); }

void ChatInfoFrame::showPage() {
  showTab();
  stack_->setCurrentWidget(scroll_);
}

QWidget* ChatInfoFrame::page() {
  if (!page_) buildPage();
  return page_;
}

void ChatInfoFrame::buildPage() {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<ChatInfoFrame> self(this);
  const ScrollPage body = makeScrollColumn({.maxWidth = kInfoPageWidth, .margins = {16, 12, 16, 24}});
  page_ = body.column;
  pageColumn_ = body.layout;
  dynamic_ = new QWidget(page_);
  pageColumn_->addWidget(dynamic_);
  const QString& key = options_.keyPrefix;
  QList<HalvorenSegment> segments = leadingTabs_;
  segments
      << HalvorenSegment{.label = s.chatInfoTabMedia(), .icon = kInfoMediaGlyph, .key = key + u"-tab-media"_s}
      << HalvorenSegment{.label = s.chatInfoTabFiles(), .icon = kInfoFilesGlyph, .key = key + u"-tab-files"_s}
      << HalvorenSegment{.label = s.chatInfoTabLinks(), .icon = kInfoLinksGlyph, .key = key + u"-tab-links"_s}
      << HalvorenSegment{
             .label = s.chatInfoTabVoice(), .icon = kInfoVoiceGlyph, .key = key + u"-tab-voice"_s};
  tabs_ = new SliverSegmentedBarHeader(page_);
  tabsDelegate_ = {.segments = segments,
                   .selectedIndex = tab_,
                   .onChanged =
                       [self](int index) {
                         if (self) self->selectTabIndex(index);
                       },
                   .scrollable = options_.scrollableTabs,
                   .key = key + u"-tabs"_s};
  tabs_->setDelegate(tabsDelegate_);
  // The column's side margins are the bar's to reach across, as the page's edges are.
  pageColumn_->addWidget(tabs_->pinnedSlot(16));
  if (options_.leadingPane) {
    leadingPane_ = new QWidget(page_);
    pageColumn_->addWidget(leadingPane_);
  }
  pageColumn_->addStretch(1);
  setScrollPageWidget(scroll_, body.page);
}

void ChatInfoFrame::replaceDynamic(QWidget* fresh) {
  page();
  pageColumn_->insertWidget(pageColumn_->indexOf(dynamic_), fresh);
  // Made after the tab bar and its sections: Tab meets it first, as it stands above them.
  takeTabChainPlace(fresh);
  pageColumn_->removeWidget(dynamic_);
  dynamic_->hide();  // out of sight now, not only once the deletion runs
  dynamic_->deleteLater();
  dynamic_ = fresh;
}

void ChatInfoFrame::replaceLeadingPane(QWidget* fresh) {
  page();
  pageColumn_->insertWidget(pageColumn_->indexOf(leadingPane_), fresh);
  takeTabChainPlace(fresh);
  pageColumn_->removeWidget(leadingPane_);
  leadingPane_->hide();
  leadingPane_->deleteLater();
  leadingPane_ = fresh;
}

void ChatInfoFrame::ensureTabViews(bool manage, const QHash<qint64, QString>& names) {
  if (tabsManage_ == manage && !contentTabs_.isEmpty()) return;
  page();
  for (QWidget* old : contentTabs_) {
    pageColumn_->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  contentTabs_.clear();
  tabsManage_ = manage;
  foundation::ProviderContainer& c = scope_.container();
  const ChatContentTabArgs plain{chatId_, false, manage, {}};
  const ChatContentTabArgs named{chatId_, false, manage, names};
  contentTabs_ = {new ChatMediaTabView(c, plain, chatInfoTabOpeners(&c, chatId_), page_),
                  new ChatFileTabView(c, named, chatInfoTabOpeners(&c, chatId_), page_),
                  new ChatLinkTabView(c, plain, {}, page_), new ChatVoiceTabView(c, named, {}, page_)};
  // Below the leading pane, or below the tab bar's holder.
  const int at = pageColumn_->indexOf(leadingPane_ ? leadingPane_ : tabs_->pinnedSlot()) + 1;
  for (int i = 0; i < contentTabs_.size(); ++i) {
    pageColumn_->insertWidget(at + i, contentTabs_[i]);
    takeTabChainPlace(contentTabs_[i]);
    static_cast<ChatContentTabView*>(contentTabs_[i])->attachToScrollArea();
  }
}

void ChatInfoFrame::selectTabIndex(int index) {
  tab_ = index;
  tabsDelegate_.selectedIndex = index;
  if (tabs_) tabs_->setDelegate(tabsDelegate_);
  showTab();
}

void ChatInfoFrame::showTab() {
  if (!page_) return;
  const int leading = int(leadingTabs_.size());
  if (leadingPane_) leadingPane_->setVisible(tab_ == 0);
  for (int i = 0; i < contentTabs_.size(); ++i) {
    auto* view = static_cast<ChatContentTabView*>(contentTabs_[i]);
    const bool active = tab_ == i + leading;
    view->setActive(active);
    view->setVisible(active);
  }
}

void ChatInfoFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren

#include "app/features/chat/presentation/composer/chat_search_bar.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/banner_clearance.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/presentation/composer/composer_glyphs.h"

namespace halvoren {

namespace {
constexpr int kSearchRowHeight = 54;
constexpr int kSearchSideInset = 16;
constexpr int kSearchGap = 8;
constexpr int kSearchButton = 44;
}  // namespace

ChatSearchBar::ChatSearchBar(TextEditingController* controller, ChatSearchLabels labels, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      labels_(std::move(labels)),
      close_(new GlassIconButton(composer_glyphs::back, labels_.closeLabel, this)),
      field_(new HalvorenSearchField(controller, this)),
      status_(new KitLabel(QString(), TextStyles::footnote, {}, this)),
      older_(new GlassIconButton(composer_glyphs::olderMatch, labels_.olderLabel, this)),
      newer_(new GlassIconButton(composer_glyphs::newerMatch, labels_.newerLabel, this)) {
  setObjectName(QStringLiteral("chat-search-bar"));
  // In the top bar's place while the chat is searched: a resting banner lies below it.
  keepUncoveredByBanners(this);
  setFixedHeight(104);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  close_->setObjectName(QStringLiteral("chat-search-close"));
  older_->setObjectName(QStringLiteral("chat-search-older"));
  newer_->setObjectName(QStringLiteral("chat-search-newer"));
  status_->setObjectName(QStringLiteral("chat-search-status"));
  // "3 of 12", "Nothing found": spoken as they change, while the keyboard stays in the field.
  status_->setLive(true);
  field_->setHint(labels_.hint);
  field_->setAutofocus(true);
  lastText_ = controller_->text();
  // Typing and the field's clear glyph both change the controller; each change is reported once.
  connect(controller_, &TextEditingController::changed, this, [this] {
    const QString text = controller_->text();
    if (text == lastText_) return;
    lastText_ = text;
    if (onChanged_) onChanged_(text);
  });
  setState({});
}

void ChatSearchBar::setOnClose(std::function<void()> onClose) { close_->setOnTap(std::move(onClose)); }
void ChatSearchBar::setOnOlder(std::function<void()> onOlder) { older_->setOnTap(std::move(onOlder)); }
void ChatSearchBar::setOnNewer(std::function<void()> onNewer) { newer_->setOnTap(std::move(onNewer)); }

QString ChatSearchBar::statusText() const { return chatSearchStatus(labels_, state_); }

void ChatSearchBar::setState(ChatSearchStatusInput state) {
  state_ = state;
  status_->setText(statusText());
  const bool failed = state.failed;
  status_->setColor(
      [failed](const QWidget* w) { return failed ? colors(w).destructive : kitColors(w).textMuted; });
}

void ChatSearchBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int top = (kSearchRowHeight - kSearchButton) / 2;
  close_->move(kSearchSideInset, top);
  const int fieldLeft = kSearchSideInset + kSearchButton + kSearchGap;
  field_->setGeometry(fieldLeft, top, w - kSearchSideInset - fieldLeft, kSearchButton);
  const int statusTop = kSearchRowHeight + (50 - kSearchButton) / 2;
  newer_->move(w - kSearchSideInset - kSearchButton, statusTop);
  older_->move(w - kSearchSideInset - 2 * kSearchButton - kSearchGap, statusTop);
  status_->setGeometry(kSearchSideInset + 4, statusTop, older_->x() - kSearchGap - kSearchSideInset - 4,
                       kSearchButton);
}

}  // namespace halvoren

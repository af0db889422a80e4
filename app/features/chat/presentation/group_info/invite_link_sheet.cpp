#include "app/features/chat/presentation/group_info/invite_link_sheet.h"

#include "app/core/platform/platform_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/features/chat/application/manage/group_info_controller.h"
#include "app/features/chat/presentation/group_info/chat_info_widgets.h"
#include "app/features/chat/presentation/group_info/chat_invite_sheet.h"
#include "app/l10n/chat_group_info_strings.h"
#include "app/l10n/chat_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/async/with_timeout.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QScreen>
#include <QtWidgets/QVBoxLayout>

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kInviteArea = u"[InviteSheet]"_s;
constexpr char32_t kInviteLinkGlyph = 0xE2E2;  // link
constexpr char32_t kInviteCopyGlyph = 0xE1CA;  // copy
constexpr double kInviteMaxHeightShare = 0.92;
constexpr int kInviteSheetColumnWidth = 520;  // as the floating sheets and the invitation screen
constexpr auto kClipboardGiveUp = std::chrono::seconds(2);

QString usesLabel(std::optional<qint64> maxUses, const ChatGroupInfoStrings& s) {
  return maxUses ? s.inviteSheetUsesLabel(*maxUses) : s.inviteSheetUnlimited();
}

// One active link: its usage, its expiry when it has one, and "Revoke" at the end.
class InviteItemRow : public TapTarget {
 public:
  InviteItemRow(QString usage, QString expiry, QString revoke, QWidget* parent)
      : TapTarget(parent), usage_(std::move(usage)), expiry_(std::move(expiry)), revoke_(std::move(revoke)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(usage_);
  }
  QString usage() const { return usage_; }
  QString expiry() const { return expiry_; }
  QSize sizeHint() const override { return QSize(320, expiry_.isEmpty() ? 52 : 64); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRect(QRectF(rect()));
    paintInk(p, shape);
    const KitPalette k = kitColors(this);
    const QFont revokeFont = kitFont(this, TextStyles::calloutSemibold);
    const double revokeWidth = textWidth(revoke_, revokeFont);
    const QRectF revokeBox(width() - 16 - revokeWidth, 0, revokeWidth, height());
    drawText(p, revokeBox, revoke_, revokeFont, colors(this).error,
             {.maxLines = 1, .alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false});
    const double textRight = revokeBox.left() - 12;
    const QFont usageFont = kitFont(this, TextStyles::body);
    if (expiry_.isEmpty()) {
      drawText(p, QRectF(16, 0, textRight - 16, height()), usage_, usageFont, k.labelPrimary,
               {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
      return;
    }
    drawText(p, QRectF(16, 10, textRight - 16, 24), usage_, usageFont, k.labelPrimary,
             {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
    drawText(p, QRectF(16, 34, textRight - 16, 20), expiry_, kitFont(this, TextStyles::footnote),
             k.labelSecondary, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }

 private:
  QString usage_;
  QString expiry_;
  QString revoke_;
};

// A card on the sheet's surface, its edge shown.
HalvorenFormCard* inviteSheetCard(const QList<QWidget*>& rows, QWidget* parent) {
  auto* card = new HalvorenFormCard(rows, parent);
  card->setOnSheet(true);
  return card;
}

}  // namespace

QString inviteSheetKeyPrefix(InviteSheetKind kind) {
  return kind == InviteSheetKind::group ? u"group"_s : u"channel"_s;
}

QString inviteSheetTitle(InviteSheetKind kind, const ChatGroupInfoStrings& s) {
  return kind == InviteSheetKind::group ? s.inviteSheetGroupTitle() : s.inviteSheetChannelTitle();
}

InviteLinkSheetView::InviteLinkSheetView(foundation::ProviderContainer& container, QWidget* parent)
    : ScrollPageArea(parent), container_(&container) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);
  // The sheet spans the window; its rows keep to a readable column.
  const ScrollPage body =
      makeScrollColumn({.maxWidth = kInviteSheetColumnWidth, .margins = {16, 4, 16, 24}, .spacing = 12});
  page_ = body.page;
  content_ = body.column;
  column_ = body.layout;
  setScrollPageWidget(this, page_);
  rebuild();
}

QString InviteLinkSheetView::key(const QString& name) const {
  return inviteSheetKeyPrefix(body_.kind) + u"-invite-"_s + name;
}

void InviteLinkSheetView::setBody(InviteLinkSheetBody body) {
  body_ = std::move(body);
  rebuild();
}

void InviteLinkSheetView::setChosenMaxUses(std::optional<qint64> maxUses) {
  maxUses_ = maxUses;
  rebuild();
}

void InviteLinkSheetView::setChosenDays(qint64 days) {
  days_ = days;
  rebuild();
}

QSize InviteLinkSheetView::sizeHint() const {
  // The column's own layout is current at once; the page's catches up only on the next layout pass.
  const QMargins around = page_->layout()->contentsMargins();
  const int natural = content_->sizeHint().height() + around.top() + around.bottom();
  const QWidget* w = window();
  const int windowHeight = w && w != this ? w->height() : 800;
  // Leaves room for the sheet's handle and header (about 64 px) within 92 % of the window.
  const int cap = static_cast<int>(windowHeight * kInviteMaxHeightShare) - 64;
  return QSize(ScrollPageArea::sizeHint().width(), std::max(120, std::min(natural, cap)));
}

void InviteLinkSheetView::changeEvent(QEvent* event) {
  ScrollPageArea::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void InviteLinkSheetView::rebuild() {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  const ChatStrings chat = ChatStrings::of(this);
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();  // gone from sight now, not only when the deletion runs
      w->deleteLater();
    }
    delete item;
  }
  QPointer<InviteLinkSheetView> self(this);
  const bool group = body_.kind == InviteSheetKind::group;

  QString description;
  if (!maxUses_) {
    description = group ? s.inviteSheetGroupUnlimited() : s.inviteSheetChannelUnlimited();
  } else {
    description =
        group ? s.inviteSheetGroupLimited(*maxUses_) : chat.channelInviteSheetDescriptionLimited(*maxUses_);
  }
  auto* descriptionLabel = infoText(description, false, content_);
  descriptionLabel->setObjectName(key(u"description"_s));
  column_->addWidget(descriptionLabel);
  column_->addWidget(infoText(group ? s.inviteSheetGroupNote() : s.inviteSheetChannelNote(), true, content_));

  auto* uses = new HalvorenFormRow(s.inviteSheetUses(), content_);
  uses->setObjectName(key(u"uses"_s));
  uses->setValue(usesLabel(maxUses_, s));
  uses->setChevron(true);
  uses->setOnTap([self] {
    if (self) foundation::spawn(self->pickUses(), kInviteArea);
  });
  auto* expiry = new HalvorenFormRow(s.inviteSheetExpiry(), content_);
  expiry->setObjectName(key(u"expiry"_s));
  expiry->setValue(s.inviteSheetDaysLabel(days_));
  expiry->setChevron(true);
  expiry->setOnTap([self] {
    if (self) foundation::spawn(self->pickDays(), kInviteArea);
  });
  column_->addWidget(inviteSheetCard({uses, expiry}, content_));

  auto* createButton = new PrimaryButton(s.inviteSheetCreate(), content_);
  createButton->setObjectName(key(u"create"_s));
  if (!body_.busy) {
    createButton->setOnPressed([self] {
      if (self) foundation::spawn(self->create(), kInviteArea);
    });
  }
  column_->addWidget(createButton);

  if (body_.activeInvite) column_->addWidget(buildNewLinkSection());

  column_->addSpacing(4);
  column_->addWidget(infoCaption(s.inviteSheetActiveLinks(), content_, true));
  if (body_.invites.isEmpty()) {
    auto* empty = infoText(s.inviteSheetNoActiveLinks(), true, content_);
    empty->setObjectName(key(u"empty"_s));
    empty->setContentsMargins(16, 0, 16, 0);
    column_->addWidget(empty);
  } else {
    column_->addWidget(buildInviteList());
  }
  column_->addStretch(1);
  updateGeometry();
  if (auto* route = ModalRoute::of(this)) route->relayoutContent();
}

QWidget* InviteLinkSheetView::buildNewLinkSection() {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QPointer<InviteLinkSheetView> self(this);
  auto* section = new QWidget(content_);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 8, 0, 0);
  layout->setSpacing(10);
  layout->addWidget(infoCaption(s.inviteSheetNewLink(), section, true));

  auto* link = new HalvorenFormRow(body_.activeInvite->shareUrl(), section);
  link->setObjectName(key(u"link-value"_s));
  link->setLeading(new InfoGlyph(kInviteLinkGlyph, [](const QWidget* w) { return colors(w).accent; }));
  link->setOnTap([self] {
    if (self) foundation::spawn(self->copyLink(), kInviteArea);
  });
  layout->addWidget(inviteSheetCard({link}, section));
  layout->addWidget(infoText(s.inviteSheetCopyNow(), true, section));

  auto* share = new PrimaryButton(s.inviteSheetShare(), section);
  share->setObjectName(key(u"share"_s));
  share->setOnPressed([self] {
    if (self) foundation::spawn(self->shareLink(), kInviteArea);
  });
  layout->addWidget(share);

  auto* copy = new HalvorenFormRow(s.inviteSheetCopy(), section);
  copy->setObjectName(key(u"copy"_s));
  copy->setLeading(new InfoGlyph(kInviteCopyGlyph, [](const QWidget* w) { return colors(w).accent; }));
  copy->setOnTap([self] {
    if (self) foundation::spawn(self->copyLink(), kInviteArea);
  });
  layout->addWidget(inviteSheetCard({copy}, section));
  return section;
}

QWidget* InviteLinkSheetView::buildInviteList() {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  const SkeletonDateFormat dateFormat(u"yMMMd"_s, textsLocaleName(this));
  QPointer<InviteLinkSheetView> self(this);
  QList<QWidget*> rows;
  for (const ChatInviteSummary& invite : body_.invites) {
    const QString usage = invite.maxUses ? s.inviteSheetUsedOf(invite.usedCount, *invite.maxUses)
                                         : s.inviteSheetUsedUnlimited(invite.usedCount);
    const QString expiry =
        invite.expiresAt
            ? s.inviteSheetValidUntil(dateFormat.format(invite.expiresAt->toLocal().toQDateTime()))
            : QString();
    auto* row = new InviteItemRow(usage, expiry, s.inviteSheetRevoke(), content_);
    row->setObjectName(key(u"item-"_s + QString::number(invite.id)));
    if (!body_.busy) {
      const qint64 id = invite.id;
      row->setOnTap([self, id] {
        if (self) foundation::spawn(self->revoke(id), kInviteArea);
      });
    }
    rows.append(row);
  }
  auto* card = inviteSheetCard(rows, content_);
  card->setDividerIndent(16, 16);
  return card;
}

QCoro::Task<> InviteLinkSheetView::create() {
  if (body_.busy || !body_.onCreate) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  auto running = body_.onCreate(days_, maxUses_, !maxUses_.has_value());
  const bool ok = co_await running;
  showAppToastVia(overlay.data(), ok ? s.inviteSheetLinkCreated() : s.chatInfoSomethingWrong(),
                  {.kind = ok ? FeedbackKind::success : FeedbackKind::error});
}

QCoro::Task<> InviteLinkSheetView::revoke(qint64 inviteId) {
  if (body_.busy || !body_.onRevoke) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  auto running = body_.onRevoke(inviteId);
  const bool ok = co_await running;
  showAppToastVia(overlay.data(), ok ? s.inviteSheetLinkRevoked() : s.chatInfoSomethingWrong(),
                  {.kind = ok ? FeedbackKind::success : FeedbackKind::error});
}

QCoro::Task<> InviteLinkSheetView::copyLink() {
  if (!body_.activeInvite) co_return;
  const QPointer<AppOverlay> overlay = AppOverlay::of(this);
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  std::shared_ptr<foundation::Clipboard> clipboard = container_->read(clipboardProvider);
  std::shared_ptr<foundation::Clock> clock = container_->read(foundation::clockProvider);
  bool copied = true;
  try {
    auto writing = clipboard->writeText(body_.activeInvite->shareUrl());
    co_await foundation::withTimeout(*clock, std::move(writing), kClipboardGiveUp);
  } catch (const std::exception&) {
    copied = false;  // refused, or no answer within 2 s
  }
  showAppToastVia(overlay.data(), copied ? s.inviteSheetLinkCopied() : s.chatInfoSomethingWrong(),
                  {.kind = copied ? FeedbackKind::success : FeedbackKind::error});
}

QCoro::Task<> InviteLinkSheetView::shareLink() {
  if (!body_.activeInvite) co_return;
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  const QString url = body_.activeInvite->shareUrl();
  const QString text = body_.kind == InviteSheetKind::group ? s.inviteSheetGroupShareText(url)
                                                            : s.inviteSheetChannelShareText(url);
  auto sharing = shareAppText(QPointer<QWidget>(this), container_->read(shareSheetProvider), text);
  co_await sharing;
}

QCoro::Task<> InviteLinkSheetView::pickUses() {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QList<ChoiceSheetOption> options;
  QList<std::optional<qint64>> values;
  for (qint64 n : kInviteUsesOptions) {
    options.append({s.inviteSheetUsesLabel(n), u"uses-"_s + QString::number(n), maxUses_ == n});
    values.append(n);
  }
  options.append({s.inviteSheetUnlimited(), u"uses-unlimited"_s, !maxUses_});
  values.append(std::nullopt);
  QPointer<InviteLinkSheetView> self(this);
  const std::optional<int> picked =
      co_await showChoiceSheet(QPointer<QWidget>(self.data()), s.inviteSheetUses(), options);
  if (!self || !picked) co_return;
  self->setChosenMaxUses(values.value(*picked));
}

QCoro::Task<> InviteLinkSheetView::pickDays() {
  const ChatGroupInfoStrings s = ChatGroupInfoStrings::of(this);
  QList<ChoiceSheetOption> options;
  for (qint64 n : kInviteDaysOptions)
    options.append({s.inviteSheetDaysLabel(n), u"expiry-"_s + QString::number(n), days_ == n});
  QPointer<InviteLinkSheetView> self(this);
  const std::optional<int> picked =
      co_await showChoiceSheet(QPointer<QWidget>(self.data()), s.inviteSheetExpiry(), options);
  if (!self || !picked) co_return;
  self->setChosenDays(kInviteDaysOptions.value(*picked));
}

QCoro::Task<> showInviteLinkSheet(QWidget* context, SheetContentBuilder content, QString title) {
  auto shown = showHalvorenSheet<bool>(context, std::move(content), std::move(title));
  co_await shown;
}

QCoro::Task<> showGroupInviteSheet(QWidget* context, foundation::ProviderContainer* container,
                                   qint64 chatId) {
  return showChatInviteSheet(context, container, &groupInfoControllerProvider, chatId,
                             InviteSheetKind::group);
}

}  // namespace halvoren

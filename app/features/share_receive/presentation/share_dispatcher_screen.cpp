#include "app/features/share_receive/presentation/share_dispatcher_screen.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/navigation/app_router.h"
#include "app/core/storage/media_cache/local_image_decoder.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/sheets/halvoren_sheet_drag_handle.h"
#include "app/features/share_receive/application/share_receive_controller.h"
#include "app/features/share_receive/application/share_task_action.h"
#include "app/features/share_receive/presentation/share_dispatch_flows.h"
#include "app/features/share_receive/presentation/share_dispatch_ports.h"
#include "app/features/share_receive/presentation/share_preview_card.h"
#include "app/l10n/share_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

constexpr double kShareSheetTopRadius = 24;
constexpr int kShareSheetMaxWidth = 560;
constexpr double kShareDisabledOpacity = 0.4;
constexpr int kShareActionRowHeight = 64;
constexpr char32_t kShareChatGlyph = 0xE168;  // chat-circle
constexpr char32_t kShareTaskGlyph = 0xE186;  // check-square
const QString kShareDispatcherArea = u"[ShareDispatcher]"_s;

// The sheet's surface; presses that reach it (not taken by a row or button) drive the drag.
class ShareDispatcherSheet : public QWidget {
 public:
  explicit ShareDispatcherSheet(ShareDispatcherScreen* screen) : QWidget(screen), screen_(screen) {
    setObjectName(u"share-sheet"_s);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath top;
    top.addRoundedRect(QRectF(box.left(), box.top(), box.width(), 2 * kShareSheetTopRadius),
                       kShareSheetTopRadius, kShareSheetTopRadius);
    p.fillPath(top, colors(this).surface);
    p.fillRect(box.adjusted(0, kShareSheetTopRadius, 0, 0), colors(this).surface);
  }
  void mousePressEvent(QMouseEvent* event) override {
    screen_->dragPress(event->globalPosition().y());
    event->accept();
  }
  void mouseMoveEvent(QMouseEvent* event) override { screen_->dragMove(event->globalPosition().y()); }
  void mouseReleaseEvent(QMouseEvent*) override { screen_->dragRelease(); }
  // The sheet follows its content when it grows or shrinks (rows added once the task action shows).
  bool event(QEvent* event) override {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) screen_->placeSheet();
    return handled;
  }

 private:
  ShareDispatcherScreen* screen_;
};

KitLabel* shareLabel(const QString& text, TextStyle style, bool secondary, QWidget* parent) {
  auto* label = new KitLabel(text, style, labelColor(secondary), parent);
  label->setMaxLines(6);
  return label;
}

QWidget* shareTwoLineTitle(const QString& title, const QString& subtitle) {
  auto* box = new QWidget;
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* lines = new QVBoxLayout(box);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(1);
  auto* top = shareLabel(title, TextStyles::body, false, box);
  top->setMaxLines(1);
  auto* bottom = shareLabel(subtitle, TextStyles::footnote, true, box);
  bottom->setMaxLines(2);
  lines->addWidget(top);
  lines->addWidget(bottom);
  return box;
}

}  // namespace

ShareDispatcherScreen::ShareDispatcherScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"share-dispatcher"_s);
  setAttribute(Qt::WA_StyledBackground, false);
  sheet_ = new ShareDispatcherSheet(this);
  auto* column = new QVBoxLayout(sheet_);
  column->setContentsMargins(16, 0, 16, 20);
  column->setSpacing(0);
  column->addWidget(new HalvorenSheetDragHandle(sheet_), 0, Qt::AlignHCenter);
  auto* header =
      shareLabel(ShareStrings::of(this).shareDispatcherTitle(), TextStyles::headline, false, sheet_);
  header->setAlignment(Qt::AlignCenter);
  header->setMaxLines(2);
  column->addWidget(header);
  column->addSpacing(14);
  body_ = new QWidget(sheet_);
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  bodyLayout_->setSpacing(12);
  column->addWidget(body_);

  scope_.watch(shareReceiveControllerProvider, [this](const std::optional<SharedPayload>& payload) {
    if (!payload || payload == payload_) return;
    payload_ = payload;
    rebuild();
  });
  scope_.watch(authStateControllerProvider, [this](const AuthState& state) {
    const bool noWorkspace = state.kind() == AuthState::Kind::AuthenticatedNoWorkspace;
    if (noWorkspace == noWorkspace_) return;
    noWorkspace_ = noWorkspace;
    rebuild();
  });
  scope_.watch(shareTaskActionVisibleProvider, [this](bool visible) {
    if (visible == taskVisible_) return;
    taskVisible_ = visible;
    rebuild();
  });
  rebuild();
}

ShareDispatcherScreen::~ShareDispatcherScreen() { clearIntake(); }

void ShareDispatcherScreen::clearIntake() {
  try {
    scope_.container().read(shareReceiveControllerProvider.notifier())->clear();
  } catch (const std::exception& e) {
    foundation::debugPrint(kShareDispatcherArea + u" clear failed: "_s + QString::fromUtf8(e.what()));
  }
}

void ShareDispatcherScreen::rebuild() {
  while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  sheet_->setVisible(payload_.has_value());
  if (!payload_) return;
  QWidget* content = nullptr;
  if (noWorkspace_) {
    content = buildNoWorkspace();
  } else if (openingChat_) {
    content = buildOpening();
  } else {
    content = buildActions(*payload_);
  }
  bodyLayout_->addWidget(content);
  placeSheet();
}

QWidget* ShareDispatcherScreen::buildActions(const SharedPayload& payload) {
  const ShareStrings s = ShareStrings::of(this);
  auto* box = new QWidget(body_);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(new SharePreviewCard(payload, scope_.read(localImageDecoderProvider), box));

  const bool blocked = !payload.oversizedFiles().isEmpty();
  if (blocked) {
    const QString bound = formatByteSize(kDefaultMaxSharedFileBytes, shareByteSizeUnits(s));
    auto* error = new FeedbackInline(FeedbackKind::error, s.shareOversizeBlocked(bound), box);
    error->setObjectName(u"share-oversize-blocked"_s);
    column->addWidget(error);
  }
  if (payload.droppedFileCount > 0) {
    auto* note = new FeedbackInline(FeedbackKind::info, s.shareDroppedFiles(), box);
    note->setObjectName(u"share-dropped-files"_s);
    column->addWidget(note);
  }

  QList<QWidget*> rows;
  const bool canPickChat = static_cast<bool>(scope_.container().read(shareChatPickerProvider));
  auto* chatRow = new HalvorenFormRow(QString(), box);
  chatRow->setObjectName(u"share-action-chat"_s);
  chatRow->setLeading(new SettingsIconTile(kShareChatGlyph, kitColors(this).blue));
  chatRow->setTitleWidget(shareTwoLineTitle(s.shareActionChat(), s.shareActionChatSubtitle()));
  chatRow->setChevron(true);
  if (!blocked && canPickChat) {
    QPointer<ShareDispatcherScreen> self(this);
    chatRow->setOnTap([self] {
      if (self) self->openChatPicker();
    });
  }
  // Two lines of text: the row keeps the height they need.
  chatRow->setMinimumHeight(kShareActionRowHeight);
  rows.append(chatRow);
  if (taskVisible_) {
    auto* taskRow = new HalvorenFormRow(QString(), box);
    taskRow->setObjectName(u"share-action-task"_s);
    taskRow->setLeading(new SettingsIconTile(kShareTaskGlyph, kitColors(this).orange));
    taskRow->setTitleWidget(shareTwoLineTitle(s.shareActionTask(), payload.files.isEmpty()
                                                                       ? s.shareActionTaskSubtitleText()
                                                                       : s.shareActionTaskSubtitleFiles()));
    taskRow->setChevron(true);
    const bool canCreate = static_cast<bool>(scope_.container().read(shareTaskSheetOpenerProvider));
    if (!blocked && canCreate) {
      QPointer<ShareDispatcherScreen> self(this);
      taskRow->setOnTap([self] {
        if (self) self->createTask();
      });
    }
    taskRow->setMinimumHeight(kShareActionRowHeight);
    rows.append(taskRow);
  }
  auto* card = new HalvorenFormCard(rows, box);
  card->setOnSheet(true);
  card->setDividerIndent(58, 0);
  if (blocked) {
    auto* dim = new QGraphicsOpacityEffect(card);
    dim->setOpacity(kShareDisabledOpacity);
    card->setGraphicsEffect(dim);
  }
  column->addWidget(card);

  auto* footer = shareLabel(s.shareFooter(), TextStyles::footnote, true, box);
  footer->setObjectName(u"share-footer"_s);
  footer->setAlignment(Qt::AlignCenter);
  column->addWidget(footer);
  return box;
}

QWidget* ShareDispatcherScreen::buildNoWorkspace() {
  const ShareStrings s = ShareStrings::of(this);
  auto* box = new QWidget(body_);
  box->setObjectName(u"share-no-workspace"_s);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(8, 4, 8, 0);
  column->setSpacing(10);
  auto* emoji = new KitLabel(
      u"🤝"_s, TextStyle{44, QFont::Normal}, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      box);
  emoji->setAlignment(Qt::AlignCenter);
  column->addWidget(emoji);
  auto* title = shareLabel(s.shareNoWorkspaceTitle(), TextStyles::title, false, box);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* text = shareLabel(s.shareNoWorkspaceText(), TextStyles::callout, true, box);
  text->setAlignment(Qt::AlignCenter);
  column->addWidget(text);
  column->addSpacing(6);
  auto* ok = new PrimaryButton(s.shareNoWorkspaceOk(), box);
  ok->setObjectName(u"share-no-workspace-ok"_s);
  QPointer<ShareDispatcherScreen> self(this);
  ok->setOnPressed([self] {
    if (self) self->dismiss();
  });
  column->addWidget(ok);
  return box;
}

QWidget* ShareDispatcherScreen::buildOpening() {
  auto* box = new QWidget(body_);
  box->setObjectName(u"share-task-opening-chat"_s);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(8, 18, 8, 18);
  row->setSpacing(12);
  auto* spinner = new Spinner(box);
  spinner->setFixedSize(20, 20);
  spinner->setStyle(kitColors(this).labelSecondary, 2);
  row->addStretch(1);
  row->addWidget(spinner);
  row->addWidget(shareLabel(ShareStrings::of(this).shareTaskOpeningChat(), TextStyles::callout, true, box));
  row->addStretch(1);
  return box;
}

void ShareDispatcherScreen::setOpeningChat(bool opening) {
  if (opening == openingChat_) return;
  openingChat_ = opening;
  rebuild();
}

void ShareDispatcherScreen::placeSheet() {
  if (!sheet_->layout()) return;
  sheet_->layout()->activate();
  const int width = std::min(this->width(), kShareSheetMaxWidth);
  // The rows' minimum heights count too: the height for the width alone lets the layout squeeze them.
  const int natural =
      std::max(sheet_->layout()->totalHeightForWidth(width), sheet_->layout()->totalMinimumSize().height());
  const int height = std::min(this->height(), natural);
  const int rest = this->height() - height;
  sheet_->setGeometry((this->width() - width) / 2, rest + int(drag_.offset()), width, height);
}

void ShareDispatcherScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSheet();
}

void ShareDispatcherScreen::paintEvent(QPaintEvent*) {
  if (!payload_) return;
  QPainter p(this);
  QColor scrim = kitColors(this).dimming;
  // The scrim lightens as the sheet is dragged away.
  const double progress = std::clamp(drag_.offset() / std::max(1, sheet_->height()), 0.0, 1.0);
  scrim.setAlphaF(scrim.alphaF() * (1.0 - progress));
  p.fillRect(rect(), scrim);
}

void ShareDispatcherScreen::mousePressEvent(QMouseEvent* event) {
  // Presses on the sheet are the sheet's; this is the scrim.
  if (!sheet_->geometry().contains(event->position().toPoint())) dismiss();
}

void ShareDispatcherScreen::dragPress(double globalY) { drag_.press(globalY, clockOf(this).elapsed()); }

void ShareDispatcherScreen::dragMove(double globalY) {
  if (!drag_.active()) return;
  drag_.move(globalY, clockOf(this).elapsed());
  placeSheet();
  update();
}

void ShareDispatcherScreen::dragRelease() {
  if (!drag_.active()) return;
  const bool dismissIt = drag_.release(clockOf(this).elapsed());
  if (dismissIt) {
    dismiss();
    return;
  }
  drag_ = ShareSheetDrag();
  placeSheet();
  update();
}

void ShareDispatcherScreen::dismiss() {
  if (dismissed_) return;
  dismissed_ = true;
  std::shared_ptr<foundation::Router> router;
  try {
    router = scope_.container().read(appRouterProvider);
  } catch (const std::exception& e) {
    foundation::debugPrint(kShareDispatcherArea + u" no router: "_s + QString::fromUtf8(e.what()));
  }
  clearIntake();
  if (router && QUrl(router->location()).path() == u"/share"_s) router->pop();
}

void ShareDispatcherScreen::openChatPicker() {
  if (!payload_ || flowRunning_ || dismissed_) return;
  flowRunning_ = true;
  QPointer<ShareDispatcherScreen> self(this);
  foundation::spawn(
      runShareChatFlow(self, &scope_.container(), *payload_, ShareStrings::of(this).shareChatPickerTitle(),
                       [self] {
                         if (self) self->flowRunning_ = false;
                       }),
      kShareDispatcherArea);
}

void ShareDispatcherScreen::createTask() {
  if (!payload_ || flowRunning_ || dismissed_) return;
  flowRunning_ = true;
  QPointer<ShareDispatcherScreen> self(this);
  foundation::spawn(runShareTaskFlow(self, &scope_.container(), *payload_, ShareTaskFlowTexts::of(this),
                                     [self] {
                                       if (self) self->flowRunning_ = false;
                                     }),
                    kShareDispatcherArea);
}

}  // namespace halvoren

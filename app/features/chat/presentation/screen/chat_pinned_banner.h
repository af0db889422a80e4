// ChatPinnedBanner: the strip under a chat's top bar that shows one pinned message at a time — a pin glyph
// with a rule marking which of the pins it is, "Pinned 2 of 3" (or "Pinned message" for one), a lock for a
// pin only the user sees, the pin's preview, and the button that lists all pins. A tap on the strip is the
// screen's to handle (it jumps and steps to the next older pin).
//
//   auto* banner = new ChatPinnedBanner(this);
//   banner->setModel(pinnedBannerModel(pins, cursor, PinnedBannerTexts::of(this), replyLabels));
//   banner->setOnTap([this] { onPinnedBannerTap(); });
//   banner->setOnList([this] { openPinnedList(); }, ChatScreenStrings::of(this).chatScreenAllPinned());
//
// 52 px tall. UI thread only.
#pragma once

#include "app/core/ui/common/kept_text.h"
#include "app/features/chat/domain/pinned_message.h"
#include "app/features/chat/presentation/composer/reply_preview_labels.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/chat_screen_strings.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class AppLocalizations;
class GlassIconButton;
class TapTarget;

struct PinnedBannerModel {
  QString title;
  QString preview;
  int count = 0;
  int activeIndex = 0;  // into the pins in chat order
  bool personal = false;
  QString personalLabel;
  std::optional<PinnedMessage> active;
  bool operator==(const PinnedBannerModel&) const = default;
};

// The pin's preview text; "Message unavailable" for a text pin without one; else its type's short label.
QString pinnedPreview(const PinnedMessage& pin, const ChatMessageViewsStrings& strings,
                      const ReplyPreviewLabels& typeLabels);

// The texts the banner reads: its own title and marks, and the pinned message's preview.
struct PinnedBannerTexts {
  // Both from the whole catalogue, where a test picks the language.
  PinnedBannerTexts(const AppLocalizations& catalogue);  // NOLINT(google-explicit-constructor)
  PinnedBannerTexts(ChatScreenStrings banner, ChatMessageViewsStrings previews)
      : banner(banner), previews(previews) {}
  static PinnedBannerTexts of(const QWidget* widget);

  ChatScreenStrings banner;
  ChatMessageViewsStrings previews;
};

// What the banner shows for the pins (any order) at `cursor`: 0 is the newest pin, each step one older.
PinnedBannerModel pinnedBannerModel(const QList<PinnedMessage>& pins, qint64 cursor,
                                    const PinnedBannerTexts& strings, const ReplyPreviewLabels& typeLabels);

class ChatPinnedBanner : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 52;

  explicit ChatPinnedBanner(QWidget* parent = nullptr);

  void setModel(PinnedBannerModel model);
  const PinnedBannerModel& model() const { return model_; }
  void setOnTap(std::function<void()> onTap);
  void setOnList(std::function<void()> onList, const QString& tooltip);

  // The segment of the progress rule for the active pin, inside the 28 px rule: top and height.
  static std::pair<double, double> ruleSegment(int count, int activeIndex);

  QSize sizeHint() const override { return {360, kHeight}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF rowRect() const;

  PinnedBannerModel model_;
  TapTarget* tap_;
  GlassIconButton* list_;
  // The banner floats over the message list and paints again with every scroll step under it: its texts
  // are laid out once, and again only when they change.
  KeptText title_;
  KeptText preview_;
  // The title's natural width, measured again only for another title or font.
  std::pair<QString, QFont> titleWidthOf_;
  double titleNaturalWidth_ = 0;
};

}  // namespace halvoren

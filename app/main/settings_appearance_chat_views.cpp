#include "app/main/settings_appearance_chat_views.h"

#include "app/core/appearance/appearance_controller.h"
#include "app/core/appearance/appearance_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/features/chat/presentation/chat_bubble_colors.h"
#include "app/features/chat/presentation/chat_wallpaper_fill.h"
#include "app/features/chat/presentation/screen/chat_wallpaper_swatches.h"
#include "app/l10n/settings_shell_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kDefaultDiscGlyph = 0xE2CA;  // image
const char* const kPatterns[] = {"dots", "diagonal", "glow", "doodle", "rings"};

// The name a reader hears for the background `id` (a swatch's or a pattern's).
QString backgroundName(const QString& id, const SettingsShellStrings& s) {
  using Name = QString (SettingsShellStrings::*)() const;
  static const QHash<QString, Name> names = {
      {u"olive"_s, &SettingsShellStrings::settingsAppearanceBackgroundOlive},
      {u"sky"_s, &SettingsShellStrings::settingsAppearanceBackgroundSky},
      {u"steel"_s, &SettingsShellStrings::settingsAppearanceBackgroundSteel},
      {u"rose"_s, &SettingsShellStrings::settingsAppearanceBackgroundRose},
      {u"sand"_s, &SettingsShellStrings::settingsAppearanceBackgroundSand},
      {u"mint"_s, &SettingsShellStrings::settingsAppearanceBackgroundMint},
      {u"plainGray"_s, &SettingsShellStrings::settingsAppearanceBackgroundPlainGray},
      {u"pureBlack"_s, &SettingsShellStrings::settingsAppearanceBackgroundPureBlack},
      {u"deepTeal"_s, &SettingsShellStrings::settingsAppearanceBackgroundDeepTeal},
      {u"forestNight"_s, &SettingsShellStrings::settingsAppearanceBackgroundForestNight},
      {u"midnight"_s, &SettingsShellStrings::settingsAppearanceBackgroundMidnight},
      {u"graphite"_s, &SettingsShellStrings::settingsAppearanceBackgroundGraphite},
      {u"dots"_s, &SettingsShellStrings::settingsAppearanceBackgroundDots},
      {u"diagonal"_s, &SettingsShellStrings::settingsAppearanceBackgroundDiagonal},
      {u"glow"_s, &SettingsShellStrings::settingsAppearanceBackgroundGlow},
      {u"doodle"_s, &SettingsShellStrings::settingsAppearanceBackgroundDoodle},
      {u"rings"_s, &SettingsShellStrings::settingsAppearanceBackgroundRings},
  };
  const Name name = names.value(id);
  return name ? (s.*name)() : id;
}

// Runs `apply` now and on every change of the appearance settings, for as long as `widget` lives.
void followAppearance(foundation::ProviderContainer& container, QWidget* widget,
                      std::function<void(const AppearanceSettings&)> apply) {
  auto subscription = std::make_shared<foundation::Subscription>(container.listen(
      appearanceControllerProvider,
      [apply](const std::optional<AppearanceSettings>&, const AppearanceSettings& next) { apply(next); },
      true));
  QObject::connect(widget, &QObject::destroyed, [subscription]() mutable { subscription.reset(); });
}

// The two bubbles over the wallpaper.
class PreviewBubbles : public QWidget {
 public:
  PreviewBubbles(QString incoming, QString outgoing, QWidget* parent)
      : QWidget(parent), incoming_(std::move(incoming)), outgoing_(std::move(outgoing)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setOutlined(bool outlined) {
    outlined_ = outlined;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ChatPalette palette = ChatPalette::of(this);
    const KitPalette kit = kitColors(this);
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    const QRectF inner = QRectF(rect()).adjusted(16, 16, -16, -16);
    const double maxWidth = inner.width() * 0.84;
    const auto bubble = [&](const QString& text, bool outgoing, double top, const QString& meta) {
      const QFontMetricsF metrics(font);
      const QRectF textBox = metrics.boundingRect(QRectF(0, 0, maxWidth - 24, 1000), Qt::TextWordWrap, text);
      const double metaHeight = meta.isEmpty() ? 0 : 16;
      const double width = std::min(maxWidth, std::max(textBox.width(), meta.isEmpty() ? 0.0 : 60.0) + 24);
      const double height = textBox.height() + 16 + metaHeight;
      const QRectF box(outgoing ? inner.right() - width : inner.left(), top, width, height);
      QPainterPath path;
      path.addRoundedRect(box, 18, 18);
      p.fillPath(path, palette.fill(outgoing));
      if (outlined_) {
        p.setPen(QPen(kit.separator, 1));
        p.drawPath(path);
      }
      p.setPen(kit.labelPrimary);
      p.drawText(box.adjusted(12, 8, -12, -8 - metaHeight), Qt::TextWordWrap, text);
      if (!meta.isEmpty()) {
        const MetaRowColors colors =
            MetaRowColors::resolve(halvoren::colors(this).accent, palette.fill(true));
        QFont small = font;
        small.setPixelSize(12);
        p.setFont(small);
        p.setPen(colors.time);
        p.drawText(box.adjusted(12, 0, -30, -6), Qt::AlignRight | Qt::AlignBottom, meta);
        paintIcon(p, QRectF(box.right() - 28, box.bottom() - 20, 18, 16), 0xE53A /* checks */, 14,
                  colors.read);
        p.setFont(font);
      }
      return box.bottom();
    };
    const double afterIncoming = bubble(incoming_, false, inner.top(), {});
    bubble(outgoing_, true, afterIncoming + 12, u"12:30"_s);
  }

 private:
  QString incoming_;
  QString outgoing_;
  bool outlined_ = false;
};

// The panel: the chosen wallpaper with the bubbles on it, corners of radius 24.
class AppearancePreview : public QWidget {
 public:
  AppearancePreview(foundation::ProviderContainer& container, QString incoming, QString outgoing,
                    QWidget* parent)
      : QWidget(parent) {
    setObjectName(u"settings-appearance-preview"_s);
    setFixedHeight(190);
    fill_ = new ChatWallpaperFill(ChatWallpaperSurface::conversation, this);
    bubbles_ = new PreviewBubbles(std::move(incoming), std::move(outgoing), this);
    QPointer<AppearancePreview> self(this);
    followAppearance(container, this, [self](const AppearanceSettings& settings) {
      if (!self) return;
      self->fill_->setChoice(ChatWallpaperChoice::of(settings));
      self->bubbles_->setOutlined(chatBgNeedsBubbleOutline(settings.chatBgKind, settings.chatBgColorArgb));
    });
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    fill_->setGeometry(rect());
    bubbles_->setGeometry(rect());
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 24, 24);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
  }

 private:
  ChatWallpaperFill* fill_;
  PreviewBubbles* bubbles_;
};

// One disc of the strip: a 40 px circle in a 44 px cell, with the accent rim when selected.
class BackgroundDisc : public ToggleTarget {
 public:
  BackgroundDisc(std::optional<QColor> solid, bool defaultDisc, QWidget* parent)
      : ToggleTarget(ToggleKind::radio, parent), solid_(solid), default_(defaultDisc) {
    setFixedSize(44, 44);
  }
  void setPattern(const ChatWallpaperChoice& choice) {
    fill_ = new ChatWallpaperFill(ChatWallpaperSurface::conversation, this);
    fill_->setChoice(choice);
    fill_->setAttribute(Qt::WA_TransparentForMouseEvents);
    fill_->setGeometry(2, 2, 40, 40);
    fill_->setMask(QRegion(0, 0, 40, 40, QRegion::Ellipse));
  }
  void setSelected(bool selected) {
    setChecked(selected);
    update();
  }
  bool isSelected() const { return isChecked(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2, 40, 40);
    if (solid_) {
      p.setBrush(*solid_);
      p.setPen(Qt::NoPen);
      p.drawEllipse(disc);
    }
    if (default_) {
      p.setBrush(kitColors(this).fillSecondary);
      p.setPen(Qt::NoPen);
      p.drawEllipse(disc);
      paintIcon(p, disc, kDefaultDiscGlyph, 18, kitColors(this).labelSecondary);
    }
    const double rim = isChecked() ? 2.5 : 1.0;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(isChecked() ? colors(this).accent : kitColors(this).separator, rim));
    p.drawEllipse(disc.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
  }

 private:
  std::optional<QColor> solid_;
  bool default_ = false;
  ChatWallpaperFill* fill_ = nullptr;
};

QWidget* backgroundStrip(foundation::ProviderContainer& container, QWidget* parent) {
  auto* area = new ScrollPageArea(parent);
  area->setObjectName(u"settings-appearance-backgrounds"_s);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFixedHeight(72);
  // The card's own colour shows through the strip in either theme.
  area->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
  auto* strip = new QWidget;
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(12, 10, 12, 10);
  layout->setSpacing(4);
  foundation::ProviderContainer* c = &container;
  const auto controller = [c] { return c->read(appearanceControllerProvider.notifier()); };
  auto discs = std::make_shared<
      QList<std::pair<QPointer<BackgroundDisc>, std::function<bool(const AppearanceSettings&)>>>>();

  // Each disc is read as one choice of the strip, by the background it shows.
  const SettingsShellStrings texts = SettingsShellStrings::of(parent ? parent : strip);
  auto* standard = new BackgroundDisc(std::nullopt, true, strip);
  standard->setObjectName(u"settings-appearance-background-default"_s);
  standard->setAccessibleName(texts.settingsAppearanceBackgroundDefault());
  standard->setOnTap([controller] { foundation::spawn(controller()->resetBackground(), u"[Settings]"_s); });
  discs->append({standard, [](const AppearanceSettings& s) {
                   return s.chatBgKind == ChatBackgroundKind::defaultWallpaper;
                 }});
  layout->addWidget(standard);

  const bool dark = isDarkTheme(parent ? parent : strip);
  for (const ChatWallpaperSwatch& swatch : chatWallpaperSwatches(dark)) {
    auto* disc = new BackgroundDisc(QColor::fromRgba(swatch.argb), false, strip);
    disc->setObjectName(u"settings-appearance-background-"_s + swatch.id);
    disc->setAccessibleName(backgroundName(swatch.id, texts));
    disc->setAccessibleDescription(texts.settingsAppearanceBackgroundColour());
    const quint32 argb = swatch.argb;
    disc->setOnTap(
        [controller, argb] { foundation::spawn(controller()->setSolidBackground(argb), u"[Settings]"_s); });
    discs->append({disc, [argb](const AppearanceSettings& s) {
                     return s.chatBgKind == ChatBackgroundKind::solidColor && s.chatBgColorArgb == argb;
                   }});
    layout->addWidget(disc);
  }
  for (const char* pattern : kPatterns) {
    const QString ref = u"pattern:"_s + QString::fromLatin1(pattern);
    auto* disc = new BackgroundDisc(std::nullopt, false, strip);
    disc->setObjectName(u"settings-appearance-background-"_s + QString::fromLatin1(pattern));
    disc->setAccessibleName(backgroundName(QString::fromLatin1(pattern), texts));
    disc->setAccessibleDescription(texts.settingsAppearanceBackgroundPattern());
    disc->setPattern({ChatBackgroundKind::image, std::nullopt, ref});
    disc->setOnTap(
        [controller, ref] { foundation::spawn(controller()->setImageBackground(ref), u"[Settings]"_s); });
    discs->append({disc, [ref](const AppearanceSettings& s) {
                     return s.chatBgKind == ChatBackgroundKind::image && s.chatBgImageRef == ref;
                   }});
    layout->addWidget(disc);
  }
  layout->addStretch(1);
  setScrollPageWidget(area, strip);
  followAppearance(container, area, [discs](const AppearanceSettings& settings) {
    for (const auto& [disc, selected] : *discs)
      if (disc) disc->setSelected(selected(settings));
  });
  return area;
}

}  // namespace

SettingsAppearanceChatViews buildSettingsAppearanceChatViews(foundation::Ref& ref) {
  foundation::ProviderContainer* container = &ref.container();
  SettingsAppearanceChatViews views;
  views.preview = [container](QString incoming, QString outgoing, QWidget* parent) -> QWidget* {
    return new AppearancePreview(*container, std::move(incoming), std::move(outgoing), parent);
  };
  views.backgrounds = [container](QWidget* parent) -> QWidget* {
    return backgroundStrip(*container, parent);
  };
  return views;
}

}  // namespace halvoren

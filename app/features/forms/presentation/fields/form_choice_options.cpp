#include "app/features/forms/presentation/fields/form_choice_options.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/media/avatar_images.h"
#include "app/features/forms/domain/form_image_url.h"
#include "app/features/forms/presentation/fields/form_compact_radio.h"
#include "app/features/forms/presentation/fields/form_field_glyphs.h"
#include "app/features/forms/presentation/fields/form_field_rules.h"
#include "app/features/forms/presentation/fields/form_glyph.h"
#include "app/features/forms/presentation/fields/form_plain_row.h"
#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/received_text.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/spawn.h"

#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kOptionCheckSize = 20;
constexpr double kOptionTagRadius = 10;
constexpr double kOptionTagGap = 4;
constexpr double kOptionTagPadH = 8;
constexpr double kOptionTagHeight = 22;
constexpr double kOptionPeopleAvatar = 24;

QColor optionPrimary(const QWidget* w) { return kitColors(w).labelPrimary; }
QColor optionSecondary(const QWidget* w) { return kitColors(w).labelSecondary; }
QColor optionMuted(const QWidget* w) { return kitColors(w).labelTertiary; }

// The bold accent check at the end of a chosen multiple-choice row.
class OptionCheckMark : public QWidget {
 public:
  explicit OptionCheckMark(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(28, 28); }
  QSize sizeHint() const override { return QSize(28, 28); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kOptionCheckSize) / 2, (height() - kOptionCheckSize) / 2, kOptionCheckSize,
                     kOptionCheckSize);
    paintIcon(p, box, Icons::check, kOptionCheckSize, colors(this).accent, IconStyle::bold);
  }
};

// The tags of an option as small rounded chips that wrap, 4 apart both ways.
class OptionTagsWrap : public QWidget {
 public:
  OptionTagsWrap(QStringList tags, bool dimmed, QWidget* parent = nullptr)
      : QWidget(parent), tags_(std::move(tags)), dimmed_(dimmed) {
    setObjectName(u"form-option-tags"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return int(std::ceil(flow(width, nullptr))); }
  QSize sizeHint() const override { return QSize(200, heightForWidth(200)); }
  QSize minimumSizeHint() const override { return QSize(40, int(kOptionTagHeight)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    flow(width(), &p);
  }

 private:
  double flow(int width, QPainter* p) const {
    const QFont font = kitFont(this, TextStyles::caption);
    const QFontMetricsF metrics(font);
    double x = 0;
    double y = 0;
    for (const QString& tag : tags_) {
      const double w = std::min<double>(width, metrics.horizontalAdvance(tag) + 2 * kOptionTagPadH);
      if (x > 0 && x + w > width) {
        x = 0;
        y += kOptionTagHeight + kOptionTagGap;
      }
      if (p) {
        const QRectF chip(x, y, w, kOptionTagHeight);
        QPainterPath shape;
        shape.addRoundedRect(chip, kOptionTagRadius, kOptionTagRadius);
        p->fillPath(shape, kitColors(this).fillTertiary);
        p->setFont(font);
        p->setPen(dimmed_ ? optionMuted(this) : optionSecondary(this));
        p->drawText(chip.adjusted(kOptionTagPadH, 0, -kOptionTagPadH, 0), Qt::AlignCenter,
                    metrics.elidedText(tag, Qt::ElideRight, chip.width() - 2 * kOptionTagPadH));
      }
      x += w + kOptionTagGap;
    }
    return tags_.isEmpty() ? 0 : y + kOptionTagHeight;
  }

  QStringList tags_;
  bool dimmed_;
};

// "Details" with a small caret, in the accent colour.
class OptionDetailsLink : public TapTarget {
 public:
  OptionDetailsLink(QString text, QWidget* parent = nullptr) : TapTarget(parent), text_(std::move(text)) {
    // It paints its own word, which a reader cannot find among the kit's labels.
    setAccessibleName(text_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QSize sizeHint() const override {
    const QFontMetricsF metrics(kitFont(this, TextStyles::footnoteMedium));
    return QSize(int(std::ceil(metrics.horizontalAdvance(text_))) + 20, 26);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    paintInk(p, shape);
    const QColor accent = colors(this).accent;
    p.setFont(kitFont(this, TextStyles::footnoteMedium));
    p.setPen(accent);
    const QRectF textBox(2, 0, width() - 18, height());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, text_);
    paintIcon(p, QRectF(width() - 16, (height() - 14) / 2.0, 14, 14), FormFieldGlyphs::caretDown, 12, accent,
              IconStyle::bold);
  }

 private:
  QString text_;
};

// A person's picture: initials on a colour chosen from the name until the photo, if any, has loaded. A photo
// on the REST or content-delivery host is loaded through the avatar cache (with the user's media token);
// one on any other host as a plain network image without it; a refused address (plain http elsewhere) not
// at all.
class OptionAvatar : public HalvorenAvatar {
 public:
  OptionAvatar(const FormFieldOptionPersonView& person, double size, QWidget* parent)
      : HalvorenAvatar(person.name, qint64(qHash(person.name)), size, parent),
        photoUrl_(person.photoUrl),
        size_(size) {}
  ~OptionAvatar() override { lifetime_.end(); }

 protected:
  void showEvent(QShowEvent* event) override {
    HalvorenAvatar::showEvent(event);
    if (started_ || !photoUrl_) return;
    started_ = true;
    foundation::spawn(loadPhoto(), u"[FormFill]"_s);
  }

 private:
  QCoro::Task<> loadPhoto() {
    std::shared_ptr<AvatarImages> images = avatarImagesOf(this);
    if (!images) co_return;
    const std::optional<FormImageAddress> address = formImageAddress(photoUrl_, images->urlBases());
    if (!address) co_return;
    const std::optional<QString> cacheKey =
        address->withToken ? std::optional<QString>(u"form-option:"_s + address->url) : std::nullopt;
    const int side = int(std::ceil(size_ * devicePixelRatioF()));
    auto alive = lifetime_.token();
    std::optional<QImage> photo;
    try {
      photo = co_await images->load(address->url, cacheKey, side);
    } catch (...) {
      photo.reset();  // the initials stay
    }
    if (!alive || !photo) co_return;
    setPhoto(*photo);
  }

  std::optional<QString> photoUrl_;
  double size_;
  bool started_ = false;
  foundation::Lifetime lifetime_;
};

KitLabel* optionLabel(const QString& text, TextStyle style, KitLabel::ColorOf color, int lines,
                      QWidget* parent) {
  auto* label = new KitLabel(text, style, std::move(color), parent);
  label->setMaxLines(lines);
  return label;
}

QString optionTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

}  // namespace

std::optional<QString> formOptionStatusText(const FormsFieldsStrings& localizations,
                                            const FormFieldOptionView& option) {
  const FormsFieldsStrings strings(localizations);
  if (!option.available) return formOptionUnavailableText(strings, option.unavailableReason);
  if (option.seatsLeft) return strings.formsContextChoiceSeatsLeft(*option.seatsLeft);
  if (option.seatsLow) return strings.formFieldsOptionFewSeats();
  return std::nullopt;
}

bool formOptionHasDetails(const FormFieldOptionView& option) {
  return !optionTrimmed(option.description).isEmpty() || !option.people.isEmpty();
}

QString formOptionPeopleText(const QList<FormFieldOptionPersonView>& people) {
  QStringList parts;
  for (int i = 0; i < people.size() && i < 2; ++i) parts << receivedRun(people[i].name);
  if (people.size() > 2) parts << u"+"_s + QString::number(people.size() - 2);
  return parts.join(u", "_s);
}

QWidget* buildFormChoiceMulti(const FormFillField& field, const QList<QString>& selected, bool asPills,
                              std::function<void(const QString&)> onToggle, QWidget* parent) {
  const QString prefix = u"form-field-"_s + field.key + u"-option-"_s;
  if (asPills) {
    QList<ChoicePill> pills;
    for (const QString& option : field.options) pills.append(ChoicePill{option, option, prefix + option});
    auto* group = new HalvorenChoicePills(pills, parent);
    group->setObjectName(u"form-field-"_s + field.key + u"-pills"_s);
    group->setMultipleChoice(QSet<QString>(selected.begin(), selected.end()), std::move(onToggle));
    return group;
  }
  QList<QWidget*> rows;
  auto shared = std::make_shared<std::function<void(const QString&)>>(std::move(onToggle));
  for (const QString& option : field.options) {
    auto* row = new HalvorenFormRow(option);
    row->setObjectName(prefix + option);
    if (selected.contains(option)) row->setValueWidget(new OptionCheckMark);
    row->setOnTap([shared, option] {
      if (*shared) (*shared)(option);
    });
    rows << row;
  }
  auto* card = new HalvorenFormCard(rows, parent);
  card->setObjectName(u"form-field-"_s + field.key + u"-rows"_s);
  return card;
}

QWidget* buildFormOptionAvatar(const FormFieldOptionPersonView& person, double size, QWidget* parent) {
  auto* avatar = new OptionAvatar(person, size, parent);
  avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
  return avatar;
}

QWidget* buildFormContextOptionRow(const FormFieldOptionView& option,
                                   const std::optional<QString>& selectedValue,
                                   const FormsFieldsStrings& localizations, std::function<void()> onSelect,
                                   std::function<void()> onDetails, QWidget* parent) {
  const FormsFieldsStrings strings(localizations);
  const bool available = option.available;
  const KitLabel::ColorOf textColor =
      available ? KitLabel::ColorOf(optionPrimary) : KitLabel::ColorOf(optionMuted);
  const KitLabel::ColorOf softColor =
      available ? KitLabel::ColorOf(optionSecondary) : KitLabel::ColorOf(optionMuted);

  auto* row = new FormPlainRow(parent);
  row->setMargins(12, 10, 16, 10);
  auto* radio = new FormCompactRadio(option.value, selectedValue, row);
  radio->setObjectName(u"form-option-radio-"_s + option.value);
  radio->setAccessibleName(option.label);
  if (available && onSelect) {
    radio->setOnSelected(onSelect);
    row->setOnTap(onSelect);
  }
  row->setLeading(radio, Qt::AlignTop);

  auto* texts = new QWidget(row);
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(4);
  auto* title = optionLabel(option.label, TextStyles::body, textColor, 3, row);
  title->setObjectName(u"form-option-label"_s);
  column->addWidget(title);
  const QString note = optionTrimmed(option.note);
  if (!note.isEmpty()) column->addWidget(optionLabel(note, TextStyles::footnote, optionMuted, 2, row));
  if (!option.tags.isEmpty()) column->addWidget(new OptionTagsWrap(option.tags, !available, row));
  if (!option.people.isEmpty()) {
    auto* people = new QHBoxLayout;
    people->setSpacing(2);
    for (int i = 0; i < option.people.size() && i < 2; ++i)
      people->addWidget(buildFormOptionAvatar(option.people[i], kOptionPeopleAvatar, row));
    people->addSpacing(4);
    auto* names = optionLabel(formOptionPeopleText(option.people), TextStyles::footnote, softColor, 1, row);
    names->setObjectName(u"form-option-people"_s);
    people->addWidget(names, 1);
    column->addLayout(people);
  }
  const QString description = optionTrimmed(option.description);
  if (!description.isEmpty()) {
    auto* text = optionLabel(description, TextStyles::footnote, softColor, 2, row);
    text->setObjectName(u"form-option-description"_s);
    column->addWidget(text);
  }
  const std::optional<QString> status = formOptionStatusText(localizations, option);
  const bool details = formOptionHasDetails(option);
  if (status || details) {
    auto* statusLine = new QHBoxLayout;
    statusLine->setSpacing(8);
    if (status) {
      auto* text =
          optionLabel(*status, TextStyles::footnote,
                      available ? KitLabel::ColorOf(optionMuted)
                                : KitLabel::ColorOf([](const QWidget* w) { return colors(w).destructive; }),
                      2, row);
      text->setObjectName(u"form-option-status"_s);
      statusLine->addWidget(text, 1);
    } else {
      statusLine->addStretch(1);
    }
    if (details) {
      auto* link = new OptionDetailsLink(strings.formFieldsOptionDetails(), row);
      link->setObjectName(u"form-option-details-"_s + option.value);
      if (onDetails) link->setOnTap(onDetails);
      statusLine->addWidget(link, 0, Qt::AlignVCenter);
    }
    column->addLayout(statusLine);
  }
  row->setTitleWidget(texts);
  return row;
}

QWidget* buildFormUnavailableField(const QString& message, QWidget* parent) {
  auto* row = new FormPlainRow;
  row->setLeading(new FormGlyph(Icons::info, 20, optionMuted));
  row->setTitleWidget(optionLabel(message, TextStyles::footnote, optionSecondary, 4, nullptr));
  return new HalvorenFormCard({row}, parent);
}

QWidget* buildFormContextChoiceUnavailable(const FormsFieldsStrings& strings, const QString& label,
                                           QWidget* parent) {
  return buildFormUnavailableField(strings.formFieldsContextUnavailable(label), parent);
}

}  // namespace halvoren

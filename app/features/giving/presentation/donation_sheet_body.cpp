#include "app/features/giving/presentation/donation_sheet_body.h"

#include "app/core/platform/platform_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_info_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/features/giving/presentation/donation_links.h"
#include "app/features/giving/presentation/donation_qr_card.h"
#include "app/features/giving/presentation/donation_qr_save.h"
#include "app/l10n/giving_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDonationArea = u"[Donation]"_s;
constexpr char32_t kDonationCopyGlyph = 0xE1CA;  // copy
const QString kDonationAmountNone = u"none"_s;
const QString kDonationAmountCustom = u"custom"_s;

QString donationAmountValue(const DonationAmountChoice& choice) {
  switch (choice.kind) {
    case DonationAmountChoice::Kind::none:
      return kDonationAmountNone;
    case DonationAmountChoice::Kind::preset:
      return QString::number(choice.roubles);
    case DonationAmountChoice::Kind::custom:
      break;
  }
  return kDonationAmountCustom;
}

// Keeps an edit only when it leaves nothing but digits.
TextEditingValue donationDigitsOnly(const TextEditingValue& before, const TextEditingValue& after) {
  for (const QChar c : after.text) {
    if (c < u'0' || c > u'9') return before;
  }
  return after;
}

KitLabel* donationText(const QString& text, const QString& key, QWidget* parent,
                       TextStyle style = TextStyles::callout, bool secondary = false) {
  auto* label = new KitLabel(
      text, style,
      [secondary](const QWidget* w) { return secondary ? colors(w).textSecondary : colors(w).textPrimary; },
      parent);
  if (!key.isEmpty()) label->setObjectName(key);
  label->setMaxLines(0);
  return label;
}

// A titled group of the sheet: its parts one under the other, 8 apart.
void addDonationSection(QVBoxLayout* layout, QWidget* page, const QList<QWidget*>& parts) {
  auto* holder = new QWidget(page);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  for (QWidget* part : parts) {
    part->setParent(holder);
    column->addWidget(part);
  }
  layout->addWidget(holder);
}

}  // namespace

QWidget* makeDonationCaption(const QString& text, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  auto* label = new KitLabel(
      text.toUpper(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; },
      holder);
  label->setMaxLines(2);
  layout->addWidget(label);
  return holder;
}

DonationSheetBody::DonationSheetBody(foundation::ProviderContainer& container, QString slug,
                                     DonationBlock block, QWidget* parent)
    : ScrollPageArea(parent), container_(container), slug_(std::move(slug)), block_(std::move(block)) {
  setObjectName(u"donation-sheet-body"_s);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The sheet paints the surface; the area and its page stay transparent over it.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  if (!block_.purposes.isEmpty()) purposeId_ = block_.purposes.first().id;
  clock_ = container_.read(foundation::clockProvider);
  settle_ = std::make_unique<foundation::Debouncer>(*clock_, kDonationAmountSettleDelay);
  rebuild();
}

DonationSheetBody::~DonationSheetBody() {
  settle_->cancel();
  // The amount field uses the body's text controller: the pages go before the members do.
  delete takeWidget();
  for (const QPointer<QWidget>& old : retired_) delete old.data();
}

const DonationPurpose* DonationSheetBody::selectedPurpose() const {
  if (!purposeId_) return nullptr;
  for (const DonationPurpose& purpose : block_.purposes) {
    if (purpose.id == *purposeId_) return &purpose;
  }
  return nullptr;
}

std::optional<qint64> DonationSheetBody::amountKopecks() const {
  return donationAmountKopecks(choice_, amountText_.text());
}

DonationQrKey DonationSheetBody::currentQrKey() const {
  const DonationMethod* bank = block_.requisitesMethod();
  return DonationQrKey{slug_, purposeId_, bank ? std::optional<qint64>(bank->id) : std::nullopt,
                       amountKopecks()};
}

std::optional<DonationQrKey> DonationSheetBody::qrKey() const {
  if (!qrCard_) return std::nullopt;
  return qrCard_->key();
}

DonationTextLabels DonationSheetBody::labels() const {
  const GivingStrings t = GivingStrings::of(this);
  return {t.givingDonationPayee(),
          t.givingDonationInn(),
          t.givingDonationKpp(),
          t.givingDonationAccount(),
          t.givingDonationBank(),
          t.givingDonationBic(),
          t.givingDonationCorrespondentAccount(),
          t.givingDonationPaymentPurpose()};
}

QString DonationSheetBody::requisitesText() const {
  const DonationMethod* bank = block_.requisitesMethod();
  if (!bank) return QString();
  return donationRequisitesText(*bank->requisites, selectedPurpose(), labels());
}

QString DonationSheetBody::shareText() const {
  return donationShareText(block_, selectedPurpose(), labels(),
                           GivingStrings::of(this).givingDonationShareHeadline());
}

QSize DonationSheetBody::sizeHint() const {
  const int width = viewport()->width() > 0 ? viewport()->width() : 375;
  const int height = page_ && page_->hasHeightForWidth() ? page_->heightForWidth(width)
                                                         : (page_ ? page_->sizeHint().height() : 0);
  return QSize(width, height);
}

void DonationSheetBody::changeEvent(QEvent* event) {
  ScrollPageArea::changeEvent(event);
  // Built before the sheet joined its window: the texts follow the window's language.
  if (event->type() == QEvent::LocaleChange) rebuild();
}

void DonationSheetBody::choosePurpose(qint64 id) {
  if (purposeId_ == id) return;
  purposeId_ = id;
  rebuild();
}

void DonationSheetBody::chooseAmount(DonationAmountChoice choice) {
  if (choice_ == choice) return;
  choice_ = choice;
  rebuild();
}

void DonationSheetBody::amountEdited() {
  if (!qrCard_) return;
  QPointer<DonationSheetBody> self(this);
  settle_->call([self] {
    if (self && self->qrCard_) self->qrCard_->setKey(self->currentQrKey());
  });
}

void DonationSheetBody::copy(const QString& text, const QString& confirmation) {
  foundation::spawn(container_.read(clipboardProvider)->writeText(text), kDonationArea);
  showAppToast(this, confirmation, {.kind = FeedbackKind::success});
}

void DonationSheetBody::openLink(const QString& url) {
  if (openDonationLink(container_, url)) return;
  showAppToast(this, GivingStrings::of(this).givingDonationLinkFailed(), {.kind = FeedbackKind::error});
}

QCoro::Task<> DonationSheetBody::saveQr() {
  const GivingStrings t = GivingStrings::of(this);
  const QString failure = t.givingDonationQrSaveFailed();
  const QString success = t.givingDonationQrSaved();
  const QString baseName = u"donation-qr-"_s + slug_;
  QPointer<AppOverlay> overlay = AppOverlay::of(this);
  QPointer<QWidget> context = window();
  DonationQrSavePathChooser chooser = container_.read(donationQrSavePathChooserProvider);
  foundation::ProviderContainer* container = &container_;
  // What is typed now, also within the amount's settle delay (the card is brought up to it first): a payload
  // already on screen is reused, one still loading is awaited.
  settle_->flush();
  const DonationQrKey key = currentQrKey();
  // Nothing of this body is touched after the waits: the sheet may close meanwhile.
  std::optional<QString> payload;
  try {
    payload = co_await container->future(donationQrPayloadProvider(key));
  } catch (const std::exception&) {
    payload.reset();
  }
  if (!payload || payload->isEmpty()) {
    showAppToastVia(overlay, failure);
    co_return;
  }
  co_await saveDonationQr(failure, baseName, overlay, *payload, success, std::move(chooser), context);
}

void DonationSheetBody::rebuild() {
  settle_->cancel();
  const int scrolled = verticalScrollBar()->value();
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(16, 8, 16, 24);
  layout->setSpacing(16);
  const DonationMethod* bank = block_.requisitesMethod();
  if (const auto description = donationVisibleText(block_.description))
    layout->addWidget(donationText(*description, u"donation-description"_s, page));
  addPurposes(layout, page);
  qrCard_ = nullptr;
  if (bank) addAmountAndQr(layout, page);
  addPaymentPurpose(layout, page);
  if (bank) addRequisites(layout, page, *bank);
  addInfoAndThanks(layout, page);
  addActions(layout, page);
  layout->addStretch(1);
  showPage(page, scrolled);
}

// The amount pills, the typed amount and the QR card (a bank transfer only).
void DonationSheetBody::addAmountAndQr(QVBoxLayout* layout, QWidget* page) {
  const GivingStrings t = GivingStrings::of(this);
  QPointer<DonationSheetBody> self(this);
  const QLocale numbers(textsLocaleName(this));
  QList<ChoicePill> options{{kDonationAmountNone, t.givingDonationAmountNone(), u"donation-amount-none"_s}};
  for (const int roubles : donationAmountPresets()) {
    options.append({QString::number(roubles), t.givingDonationAmountPreset(numbers.toString(qint64(roubles))),
                    u"donation-amount-"_s + QString::number(roubles)});
  }
  options.append({kDonationAmountCustom, t.givingDonationAmountCustom(), u"donation-amount-custom"_s});
  auto* pills = new HalvorenChoicePills(options, page);
  pills->setSingleChoice(donationAmountValue(choice_), [self](const QString& value) {
    if (!self) return;
    if (value == kDonationAmountNone)
      self->chooseAmount(DonationAmountChoice::none());
    else if (value == kDonationAmountCustom)
      self->chooseAmount(DonationAmountChoice::custom());
    else
      self->chooseAmount(DonationAmountChoice::preset(value.toInt()));
  });
  QList<QWidget*> parts{makeDonationCaption(t.givingDonationAmountCaption(), page), pills};
  if (choice_.kind == DonationAmountChoice::Kind::custom) {
    auto* field = new HalvorenTextField(t.givingDonationAmountField(), &amountText_, page);
    field->setObjectName(u"donation-amount-field"_s);
    field->setKeyboardType(KeyboardKind::number);
    field->setInputFormatters({donationDigitsOnly});
    field->setMaxLength(kDonationAmountFieldMaxLength);
    field->setMaxLines(1);
    field->setShowCounter(false);
    field->setAutofocus(false);
    field->setOnChanged([self](const QString&) {
      if (self) self->amountEdited();
    });
    parts.append(field);
  }
  addDonationSection(layout, page, parts);
  qrCard_ = new DonationQrCard(container_, currentQrKey(), page);
  layout->addWidget(qrCard_, 0, Qt::AlignHCenter);
}

// The purpose pills (two purposes or more) and the chosen purpose's description.
void DonationSheetBody::addPurposes(QVBoxLayout* layout, QWidget* page) {
  const GivingStrings t = GivingStrings::of(this);
  QPointer<DonationSheetBody> self(this);
  if (block_.purposes.size() >= 2) {
    QList<ChoicePill> options;
    for (const DonationPurpose& p : block_.purposes) {
      options.append({QString::number(p.id), p.title, u"donation-purpose-"_s + QString::number(p.id)});
    }
    auto* pills = new HalvorenChoicePills(options, page);
    pills->setSingleChoice(purposeId_ ? std::optional<QString>(QString::number(*purposeId_)) : std::nullopt,
                           [self](const QString& value) {
                             if (self) self->choosePurpose(value.toLongLong());
                           });
    addDonationSection(layout, page, {makeDonationCaption(t.givingDonationPurposeCaption(), page), pills});
  }
  const DonationPurpose* purpose = selectedPurpose();
  if (purpose && purpose->description && !purpose->description->trimmed().isEmpty()) {
    layout->addWidget(donationText(*purpose->description, u"donation-purpose-description"_s, page,
                                   TextStyles::footnote, true));
  }
}

// The chosen purpose's payment text with its copy button.
void DonationSheetBody::addPaymentPurpose(QVBoxLayout* layout, QWidget* page) {
  const GivingStrings t = GivingStrings::of(this);
  QPointer<DonationSheetBody> self(this);
  const DonationPurpose* purpose = selectedPurpose();
  if (!purpose) return;
  auto* row = new HalvorenInfoRow(t.givingDonationPaymentPurpose(), purpose->purposeText);
  row->setObjectName(u"donation-purpose-text"_s);
  row->setValueMaxLines(3);
  auto* copyButton = new InputGlyphButton(kDonationCopyGlyph, IconStyle::regular, 20);
  copyButton->setObjectName(u"donation-purpose-text-copy"_s);
  copyButton->setToolTip(t.givingDonationCopyPurposeTooltip());
  copyButton->setAccessibleName(t.givingDonationCopyPurposeTooltip());
  copyButton->setColor([](const QWidget* w) { return colors(w).accent; });
  const QString text = purpose->purposeText;
  copyButton->setOnTap([self, text] {
    if (self) self->copy(text, GivingStrings::of(self).givingDonationPurposeCopied());
  });
  row->setTrailing(copyButton);
  auto* card = new HalvorenFormCard({row}, page);
  card->setOnSheet(true);
  layout->addWidget(card);
}

// The bank requisites, each with its copy button.
void DonationSheetBody::addRequisites(QVBoxLayout* layout, QWidget* page, const DonationMethod& bank) {
  const GivingStrings t = GivingStrings::of(this);
  QPointer<DonationSheetBody> self(this);
  QList<QWidget*> rows;
  for (const DonationRequisiteLine& line : donationRequisiteLines(*bank.requisites, labels())) {
    auto* row = new HalvorenInfoRow(line.label, line.value);
    row->setObjectName(u"donation-requisite-"_s + line.label);
    row->setValueMaxLines(line.maxLines);
    auto* copyButton = new InputGlyphButton(kDonationCopyGlyph, IconStyle::regular, 20);
    copyButton->setObjectName(row->objectName() + u"-copy"_s);
    copyButton->setToolTip(t.givingDonationCopyTooltip(line.label));
    copyButton->setAccessibleName(t.givingDonationCopyTooltip(line.label));
    copyButton->setColor([](const QWidget* w) { return colors(w).accent; });
    const QString value = line.value;
    copyButton->setOnTap([self, value] {
      if (self) self->copy(value, GivingStrings::of(self).givingDonationCopied());
    });
    row->setTrailing(copyButton);
    rows.append(row);
  }
  auto* card = new HalvorenFormCard(rows, page);
  card->setObjectName(u"donation-requisites"_s);
  card->setOnSheet(true);
  addDonationSection(layout, page, {makeDonationCaption(t.givingDonationRequisitesCaption(), page), card});
}

// The methods' information blocks, the thanks and the disclaimer.
void DonationSheetBody::addInfoAndThanks(QVBoxLayout* layout, QWidget* page) {
  for (const DonationMethod& method : block_.infoMethods()) {
    const auto info = donationVisibleText(method.infoText);
    if (!info) continue;
    QList<QWidget*> parts;
    if (const auto title = donationVisibleText(method.title)) parts.append(makeDonationCaption(*title, page));
    parts.append(donationText(*info, u"donation-info-"_s + QString::number(method.id), page));
    addDonationSection(layout, page, parts);
  }

  if (const auto thanks = donationVisibleText(block_.thanksText))
    layout->addWidget(donationText(*thanks, u"donation-thanks"_s, page));
  layout->addWidget(
      donationText(block_.disclaimer, u"donation-disclaimer"_s, page, TextStyles::footnote, true));
}

// The transfer links, copying the requisites, sharing and saving the QR code.
void DonationSheetBody::addActions(QVBoxLayout* layout, QWidget* page) {
  const GivingStrings t = GivingStrings::of(this);
  QPointer<DonationSheetBody> self(this);
  const bool bank = block_.requisitesMethod() != nullptr;
  auto* actions = new QWidget(page);
  auto* actionColumn = new QVBoxLayout(actions);
  actionColumn->setContentsMargins(0, 0, 0, 0);
  actionColumn->setSpacing(8);
  for (const DonationMethod& method : block_.linkMethods()) {
    const auto provider = donationVisibleText(method.link->providerLabel);
    auto* button = new PrimaryButton(
        provider ? t.givingDonationTransferVia(*provider) : t.givingDonationTransferViaLink(), actions);
    button->setObjectName(u"donation-link-"_s + QString::number(method.id));
    const QString url = method.link->url;
    button->setOnPressed([self, url] {
      if (self) self->openLink(url);
    });
    actionColumn->addWidget(button);
  }
  if (bank) {
    auto* copyAll = new SecondaryButton(t.givingDonationCopyRequisites(), actions);
    copyAll->setObjectName(u"donation-copy-requisites"_s);
    copyAll->setOnPressed([self] {
      if (self) self->copy(self->requisitesText(), GivingStrings::of(self).givingDonationRequisitesCopied());
    });
    actionColumn->addWidget(copyAll);
  }
  auto* share = new SecondaryButton(t.givingDonationShare(), actions);
  share->setObjectName(u"donation-share"_s);
  QPointer<QWidget> shareAnchor(share);
  share->setOnPressed([self, shareAnchor] {
    if (!self) return;
    foundation::spawn(shareAppText(shareAnchor, self->container_.read(shareSheetProvider), self->shareText()),
                      kDonationArea);
  });
  actionColumn->addWidget(share);
  if (bank) {
    auto* save = new SecondaryButton(t.givingDonationSaveQr(), actions);
    save->setObjectName(u"donation-save-qr"_s);
    save->setOnPressed([self] {
      if (self) foundation::spawn(self->saveQr(), kDonationArea);
    });
    actionColumn->addWidget(save);
  }
  layout->addWidget(actions);
}

void DonationSheetBody::showPage(QWidget* page, int scrolled) {
  QPointer<DonationSheetBody> self(this);
  // A pill's tap rebuilds from inside the pill: the old page goes on a later turn, and the keyboard on that
  // pill stays on the new page's pill. The old page is kept track of, to go before the members if the body
  // goes first. The body keeps pointers into its page: it always goes in.
  if (page_) retired_.append(page_);
  retired_.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
  replaceScrollPage(this, page, SamePage::replaced);
  page_ = page;
  updateGeometry();
  // The new page keeps the place the giver scrolled to, once it is laid out.
  QMetaObject::invokeMethod(
      this,
      [self, scrolled] {
        if (self) self->verticalScrollBar()->setValue(scrolled);
      },
      Qt::QueuedConnection);
}

}  // namespace halvoren

#include "app/features/contacts/presentation/share_contact_sheet.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/share/share_app_text.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/contacts/presentation/profile_qr_card.h"
#include "app/l10n/contacts_scan_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kShareContactArea = u"[ShareContact]"_s;

// The copy glyph before the "Copy link" row, in the accent colour.
class ShareContactCopyGlyph : public QWidget {
 public:
  explicit ShareContactCopyGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(20, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, QRectF(rect()), Icons::copy, 20, colors(this).accent);
  }
};

QCoro::Task<> copyShareContactLink(QPointer<QWidget> context,
                                   std::shared_ptr<foundation::Clipboard> clipboard, QString link) {
  try {
    co_await clipboard->writeText(link);
  } catch (const foundation::ClipboardUnavailableError&) {
    co_return;
  }
  if (context) {
    showAppToast(context, ContactsScanStrings::of(context).shareContactLinkCopied(),
                 {.kind = FeedbackKind::success});
  }
}

}  // namespace

QString shareContactText(const QWidget* context, const QString& link) {
  return ContactsScanStrings::of(context).shareContactText(link);
}

QWidget* buildShareContactSheetContent(QWidget* sheet, foundation::ProviderContainer& container,
                                       const api::UserProfileResponse& profile) {
  const ContactsScanStrings s = ContactsScanStrings::of(sheet);
  const QString link = buildUserShareUrl(profile.username);
  auto* content = new QWidget(sheet);
  content->setObjectName(u"share-contact-sheet"_s);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(16, 16, 16, 20);
  column->setSpacing(0);
  column->addWidget(new ProfileQrCard(profile, 176, std::nullopt, content), 0, Qt::AlignHCenter);
  column->addSpacing(20);
  auto* share = new PrimaryButton(s.shareContactShare(), content);
  share->setObjectName(u"share-contact-share"_s);
  foundation::ProviderContainer* c = &container;
  QPointer<QWidget> anchor(share);
  share->setOnPressed([c, anchor, link] {
    if (!anchor) return;
    foundation::spawn(shareAppText(anchor, c->read(shareSheetProvider), shareContactText(anchor, link)),
                      kShareContactArea);
  });
  column->addWidget(share);
  column->addSpacing(12);
  auto* copy = new HalvorenFormRow(s.shareContactCopyLink());
  copy->setObjectName(u"share-contact-copy"_s);
  copy->setLeading(new ShareContactCopyGlyph(copy));
  QPointer<QWidget> copyAnchor(copy);
  copy->setOnTap([c, copyAnchor, link] {
    if (copyAnchor)
      foundation::spawn(copyShareContactLink(copyAnchor, c->read(clipboardProvider), link),
                        kShareContactArea);
  });
  auto* card = new HalvorenFormCard({copy}, content);
  card->setOnSheet(true);
  column->addWidget(card);
  return content;
}

QCoro::Task<> showShareContactSheet(QWidget* context, foundation::ProviderContainer& container,
                                    api::UserProfileResponse profile) {
  foundation::ProviderContainer* c = &container;
  const QString title = ContactsScanStrings::of(context).shareContactTitle();
  // Named, not temporaries of the awaiting expression: g++ 12 destroys those twice.
  SheetContentBuilder content = [c, profile](QWidget* sheet) {
    return buildShareContactSheetContent(sheet, *c, profile);
  };
  co_await showHalvorenSheet<bool>(context, std::move(content), title);
}

}  // namespace halvoren

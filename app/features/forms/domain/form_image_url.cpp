#include "app/features/forms/domain/form_image_url.h"

#include "foundation/http/url_origin.h"

#include <QtCore/QUrl>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool formImageOnOwnHost(const QUrl& url, const MediaUrlBases& bases) {
  return foundation::isSameOrigin(url, QUrl(bases.restBaseUrl)) ||
         foundation::isSameOrigin(url, QUrl(bases.contentBaseUrl));
}

}  // namespace

std::optional<FormImageAddress> formImageAddress(const std::optional<QString>& raw,
                                                 const MediaUrlBases& bases) {
  if (!raw) return std::nullopt;
  const QString text = raw->trimmed();
  if (text.isEmpty()) return std::nullopt;
  QString url;
  if (text.startsWith(u"https://"_s)) {
    url = text;
  } else if (text.startsWith(u"http://"_s)) {
    // Plain http only to our own hosts: anything else would travel in the clear from a server-chosen host.
    if (!formImageOnOwnHost(QUrl(text), bases)) return std::nullopt;
    url = text;
  } else {
    QString base = bases.restBaseUrl;
    if (base.endsWith(u'/')) base.chop(1);
    url = text.startsWith(u'/') ? base + text : base + u'/' + text;
  }
  return FormImageAddress{url, formImageOnOwnHost(QUrl(url), bases)};
}

std::optional<QString> formBannerUrl(const std::optional<QString>& raw, const MediaUrlBases& bases) {
  std::optional<FormImageAddress> address = formImageAddress(raw, bases);
  if (!address) return std::nullopt;
  return address->url;
}

}  // namespace halvoren

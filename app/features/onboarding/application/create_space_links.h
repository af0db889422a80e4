// createSpaceLinksProvider: the two web addresses of the create-space information: the product's public
// website and the sign-up wizard of its administration site ("/signup?wizard=1" on the administration host).
//
//   const CreateSpaceLinks links = scope_.read(createSpaceLinksProvider);
//   launcher->open(links.signupWizard);
//
// Configuration: the defaults are the production hosts; start-up or tests override the provider for other
// environments. Any thread for the value; the provider is read on the UI thread.
#pragma once

#include "app/core/deeplink/deep_link_sources.h"

#include "foundation/di/provider.h"

#include <QtCore/QUrl>

namespace halvoren {

struct CreateSpaceLinks {
  QUrl website;
  QUrl signupWizard;
  bool operator==(const CreateSpaceLinks&) const = default;
};

extern const foundation::Provider<CreateSpaceLinks> createSpaceLinksProvider;

// The label a link row shows for `url`: the address without its "https://" scheme.
inline QString linkLabel(const QUrl& url) {
  QString text = url.toString();
  const QString scheme = QStringLiteral("https://");
  if (text.startsWith(scheme)) text.remove(0, scheme.size());
  return text;
}

}  // namespace halvoren

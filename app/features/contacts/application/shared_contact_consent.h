// sharedContactConsentProvider: the cross-church consent that the shared contact screen shows before an
// introduction to a person of another church: the exact consent sentence (which the screen hashes and sends)
// and the view with its check box. The workspace area supplies both at start-up; while they are missing the
// screen offers no way to accept, so nothing is sent with a consent the user never saw.
//
//   const SharedContactConsent consent = container.read(sharedContactConsentProvider);
//   QWidget* view = consent.build(churchName, accepted, !busy, onChanged, parent);
//   consent.update(view, accepted, !busy);
//   const QString text = consent.text(this, churchName);
//
// Keep-alive; UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct SharedContactConsent {
  // The consent sentence in the interface language of `context`; the generic church wording without a name.
  std::function<QString(const QWidget* context, const std::optional<QString>& churchName)> text;
  std::function<QWidget*(std::optional<QString> churchName, bool accepted, bool enabled,
                         std::function<void(bool)> onChanged, QWidget* parent)>
      build;
  std::function<void(QWidget* view, bool accepted, bool enabled)> update;

  bool available() const { return text && build && update; }
};

extern const foundation::Provider<SharedContactConsent> sharedContactConsentProvider;

}  // namespace halvoren

#include "foundation/di/provider_base.h"

#include "foundation/di/provider_element.h"

#include <QtCore/QtGlobal>

namespace halvoren::foundation {

ProviderBase::ProviderBase(const ProviderBase& other) : info_(other.info_), key_(other.key_) {
  if (!info_)
    qFatal("A provider was copied before it was made: a global of one file copies a provider of another");
}

}  // namespace halvoren::foundation

namespace halvoren::foundation::detail {

std::shared_ptr<const ProviderInfo> makeProviderInfo(QString name, bool autoDispose,
                                                     QString notImplementedMessage) {
  auto info = std::make_shared<ProviderInfo>();
  info->name = std::move(name);
  info->autoDispose = autoDispose;
  info->notImplementedMessage = std::move(notImplementedMessage);
  return info;
}

std::shared_ptr<const ProviderInfo> withNotifyPolicy(const ProviderInfo& info, NotifyPolicy policy) {
  auto copy = std::make_shared<ProviderInfo>(info);
  copy->notifyPolicy = policy;
  return copy;
}

}  // namespace halvoren::foundation::detail

namespace halvoren::foundation {

std::unique_ptr<detail::ProviderElement> Override::create(ProviderContainer& container,
                                                          const ProviderBase& member) const {
  return factory_(container, member);
}

}  // namespace halvoren::foundation

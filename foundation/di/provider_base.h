// ProviderBase, FamilyBase and Override: the untyped side of providers, as the container sees them.
//
// A provider is a constant value defined once (`const Provider<…> chatRepositoryProvider = …`, provider.h);
// copies share one identity, so a provider may be copied freely. A family member
// (`chatControllerProvider(key)`) is identified by its family and its key. The typed kinds (provider.h,
// notifier_provider.h, future_provider.h, …) derive from ProviderBase; application code names those, and uses
// this header only through them.
//
// An Override replaces the recipe of one provider, one family member or a whole family in one container:
//
//   ProviderContainer container({
//       httpClientProvider.overrideWithValue(fakeHttp),
//       chatRepositoryProvider.overrideWith(
//           [](Ref& ref) { return makeRepo(ref.watch(httpClientProvider)); }),
//   });
//
// Providers and overrides are immutable values; any thread may copy them, only the UI thread uses them.
#pragma once

#include "foundation/di/family_key.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

namespace halvoren::foundation {

class ProviderContainer;

namespace detail {

class ProviderElement;

// What every copy of one provider (or one family) shares; its address is the provider's identity.
struct ProviderInfo {
  QString name;
  bool autoDispose = false;
  NotifyPolicy notifyPolicy = NotifyPolicy::WhenChanged;
  QString notImplementedMessage;
};

// The identity of a member in a container: a provider, or a family and a key.
struct MemberKey {
  const ProviderInfo* origin = nullptr;
  std::shared_ptr<const ArgBase> arg;

  bool operator==(const MemberKey& other) const {
    if (origin != other.origin) return false;
    if (arg == other.arg) return true;
    return arg && other.arg && arg->equals(*other.arg);
  }
};

struct MemberKeyHash {
  size_t operator()(const MemberKey& key) const {
    const size_t h = ::qHash(key.origin);
    return key.arg ? combineHash(h, key.arg->hash()) : h;
  }
};

std::shared_ptr<const ProviderInfo> makeProviderInfo(QString name, bool autoDispose,
                                                     QString notImplementedMessage = {});
// A copy of `info` with another notify policy: a new identity.
std::shared_ptr<const ProviderInfo> withNotifyPolicy(const ProviderInfo& info, NotifyPolicy policy);

}  // namespace detail

class ProviderBase {
 public:
  virtual ~ProviderBase() = default;

  const QString& name() const { return info_->name; }
  bool isAutoDispose() const { return info_->autoDispose; }
  NotifyPolicy notifyPolicy() const { return info_->notifyPolicy; }
  bool isFamilyMember() const { return static_cast<bool>(key_.arg); }

  // For the container and the provider kinds.
  const detail::MemberKey& key() const { return key_; }
  const std::shared_ptr<const detail::ProviderInfo>& info() const { return info_; }
  const detail::ArgBase* arg() const { return key_.arg.get(); }
  virtual std::unique_ptr<detail::ProviderElement> createElement(ProviderContainer& container) const = 0;

 protected:
  ProviderBase(std::shared_ptr<const detail::ProviderInfo> info, std::shared_ptr<const detail::ArgBase> arg)
      : info_(std::move(info)), key_{info_.get(), std::move(arg)} {}
  // Stops the program when `other` is not made yet: a namespace-scope object of one file copying a provider
  // of another while globals are made, in an order C++ leaves open.
  ProviderBase(const ProviderBase& other);
  ProviderBase& operator=(const ProviderBase&) = default;

 private:
  std::shared_ptr<const detail::ProviderInfo> info_;
  detail::MemberKey key_;
};

class FamilyBase {
 public:
  const QString& name() const { return info_->name; }
  bool isAutoDispose() const { return info_->autoDispose; }
  const std::shared_ptr<const detail::ProviderInfo>& info() const { return info_; }

 protected:
  explicit FamilyBase(std::shared_ptr<const detail::ProviderInfo> info) : info_(std::move(info)) {}

 private:
  std::shared_ptr<const detail::ProviderInfo> info_;
};

class Override {
 public:
  // Makes the member's element from the overriding recipe; `member` is the provider being read.
  using Factory =
      std::function<std::unique_ptr<detail::ProviderElement>(ProviderContainer&, const ProviderBase& member)>;

  Override(const ProviderBase& target, Factory factory)
      : info_(target.info()), target_(target.key()), wholeFamily_(false), factory_(std::move(factory)) {}
  Override(const FamilyBase& family, Factory factory)
      : info_(family.info()),
        target_{family.info().get(), nullptr},
        wholeFamily_(true),
        factory_(std::move(factory)) {}

  const QString& name() const { return info_->name; }
  bool isWholeFamily() const { return wholeFamily_; }
  bool sameTarget(const Override& other) const {
    return wholeFamily_ == other.wholeFamily_ && target_ == other.target_;
  }
  bool matches(const ProviderBase& provider) const {
    return wholeFamily_ ? provider.isFamilyMember() && provider.key().origin == target_.origin
                        : provider.key() == target_;
  }
  std::unique_ptr<detail::ProviderElement> create(ProviderContainer& container,
                                                  const ProviderBase& member) const;

 private:
  std::shared_ptr<const detail::ProviderInfo> info_;  // keeps the target's identity alive
  detail::MemberKey target_;
  bool wholeFamily_;
  Factory factory_;
};

}  // namespace halvoren::foundation

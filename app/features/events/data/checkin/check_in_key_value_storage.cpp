#include "app/features/events/data/checkin/check_in_key_value_storage.h"

#include "app/core/storage/db/daos/kv/kv_dao.h"

#include <utility>

namespace halvoren {

namespace {

class KvCheckInStorage final : public CheckInKeyValueStorage {
 public:
  explicit KvCheckInStorage(std::shared_ptr<KvDao> kv) : kv_(std::move(kv)) {}

  QCoro::Task<std::optional<QString>> read(QString key) override { return kv_->getString(std::move(key)); }
  QCoro::Task<> write(QString key, QString value) override {
    return kv_->setString(std::move(key), std::move(value));
  }
  QCoro::Task<> remove(QString key) override { return kv_->remove(std::move(key)); }

 private:
  std::shared_ptr<KvDao> kv_;
};

}  // namespace

std::shared_ptr<CheckInKeyValueStorage> makeKvCheckInStorage(std::shared_ptr<KvDao> kv) {
  return std::make_shared<KvCheckInStorage>(std::move(kv));
}

}  // namespace halvoren

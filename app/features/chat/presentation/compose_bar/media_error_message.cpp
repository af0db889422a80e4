#include "app/features/chat/presentation/compose_bar/media_error_message.h"

#include "app/core/uploads/upload_refusals.h"
#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"

namespace halvoren {

namespace {

bool mediaErrorIsLocalTooLarge(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const AttachmentTooLarge&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

QString mediaErrorMessage(const std::exception_ptr& error, const ChatComposeBarStrings& strings) {
  if (!error) return strings.composeBarMediaFailed();
  if (isFileTooLargeError(error) || mediaErrorIsLocalTooLarge(error)) return strings.composeBarTooLarge();
  if (isStorageQuotaError(error)) {
    const QString reason = storageQuotaReason(error).value_or(QString());
    if (reason == u"POOL_EXHAUSTED") return strings.composeBarPoolExhausted();
    if (reason == u"BURST_FROZEN") return strings.composeBarBurstFrozen();
    if (reason == u"PERSONAL_CAP" || reason == u"GLOBAL_CAP") return strings.composeBarPersonalCap();
    return strings.composeBarStorageFull();
  }
  return strings.composeBarMediaFailed();
}

}  // namespace halvoren

#include "app/features/chat/presentation/post_composer/post_file_size.h"

#include "app/core/utils/byte_size_text.h"

namespace halvoren {

QString formatPostFileSize(const ChatPostComposerStrings& strings, qint64 bytes) {
  return formatByteSize(
      bytes, {strings.postSizeB(), strings.postSizeKB(), strings.postSizeMB(), strings.postSizeGB()});
}

}  // namespace halvoren

// ChatMediaProxy: the URLs of chat media on the REST host, one per variant ("original", "thumb-240", ...):
// base URL + "/api/v1/media/chat/" + media upload id + "/" + variant. The URLs carry no credential; whoever
// downloads them adds the signed-in user's authorization.
//
//   ChatMediaProxy proxy(environment.apiBaseUrl());
//   proxy.imageGrid(attachment);      // "https://api.example/api/v1/media/chat/17/thumb-240"
//   proxy.videoPoster(message);       // none when the message has no poster with an id
//
// Given by chatMediaProxyProvider (chat_media_proxy_provider.h). A plain value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ChatAttachment;
struct ChatMessage;

class ChatMediaProxy {
 public:
  // `baseUrl`: the server root without "/api/v1" and without a trailing slash.
  explicit ChatMediaProxy(QString baseUrl) : baseUrl_(std::move(baseUrl)) {}

  const QString& baseUrl() const { return baseUrl_; }

  // None when the attachment has no media upload id.
  std::optional<QString> imageGrid(const ChatAttachment& attachment) const;
  std::optional<QString> imageTile(const ChatAttachment& attachment) const;
  std::optional<QString> imagePreview(const ChatAttachment& attachment) const;
  std::optional<QString> imageLarge(const ChatAttachment& attachment) const;
  std::optional<QString> original(const ChatAttachment& attachment) const;

  // None when the message has no such attachment, or it has no media upload id.
  std::optional<QString> linkPreview(const ChatMessage& message) const;
  std::optional<QString> videoPoster(const ChatMessage& message) const;
  std::optional<QString> blobOriginal(const ChatMessage& message) const;

  // The URL of one variant ("thumb-240", "original", …) of an upload; none without an upload id.
  std::optional<QString> url(const std::optional<qint64>& mediaUploadId, const QString& variant) const;

  bool operator==(const ChatMediaProxy&) const = default;

 private:
  QString baseUrl_;
};

}  // namespace halvoren

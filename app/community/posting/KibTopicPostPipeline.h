#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/KibHTTPEngine.h"

class KibAttachment;
class KibUploadResult;

// The post action both topic posting pages share: one attempt at a time; every attachment file
// uploaded at once; the topic posted once the last upload of the attempt has succeeded,
// whatever their order; the outcome in the status overlay. Each attempt has its own number,
// and an answer that comes for an attempt that has ended (a failed upload, a cancel) is
// dropped, so a late upload never counts toward a later attempt. The pages keep their own
// checks, topic and service. Main thread only.
class KibTopicPostPipeline : public std::enable_shared_from_this<KibTopicPostPipeline> {
  public:
    using Request = KibHTTPEngine::Request;
    using Attachments = std::vector<std::shared_ptr<KibAttachment>>;
    // The page's own post of its topic; it calls `sent` on success and `failed` with the error.
    using Post =
        std::function<Request(std::function<void()> sent, KibHTTPEngine::ErrorBlock failed)>;

    // Which posting page: the circle topic page uploads documents as documents and writes each
    // file's size; the class topic page knows pictures and other files only.
    enum class Kind { circleTopic, classTopic };

    static constexpr const char* kUploadFailed = "上传图片失败,请稍后再试";

    explicit KibTopicPostPipeline(Kind kind) : kind_(kind) {}

    // The resource type an attachment of that type is uploaded as.
    static std::string uploadTypeOf(Kind kind, const std::string& attachmentType);
    // "%f" of the file's size in bytes, 0.000000 for a missing file.
    static std::string fileSizeText(const std::string& path);

    // Starts an attempt: false, and nothing changes, while one runs.
    bool begin();
    // Ends an attempt refused before anything was sent, with its error text (none: quietly).
    void refuse(const std::optional<std::string>& message);
    // The busy overlay, then every attachment's upload at once (the post at once when there is
    // none); `posted` runs after the post's success overlay.
    void uploadAttachments(const Attachments& attachments, Post post, std::function<void()> posted);
    // Stops the post and every upload; the attempt ends without a message.
    void cancel();

    bool isRequestFinished() const { return isRequestFinished_; }
    long requestCount() const { return requestCount_; }
    const std::vector<Request>& uploadRequests() const { return uploadRequests_; }
    const Request& createTopicRequest() const { return createTopicRequest_; }
    Kind kind() const { return kind_; }

  private:
    void uploaded(std::size_t attempt, const std::shared_ptr<KibAttachment>& attachment,
                  const std::shared_ptr<KibUploadResult>& result);
    void uploadFailed(std::size_t attempt, const OrvRequestError& error);
    void setRequestCount(long count);
    void createTopic();
    void finish();
    bool isCurrent(std::size_t attempt) const { return !isRequestFinished_ && attempt == attempt_; }

    Kind kind_;
    bool isRequestFinished_ = true;
    long requestCount_ = 0;
    std::size_t attempt_ = 0;
    std::vector<Request> uploadRequests_;
    Request createTopicRequest_;
    Post post_;
    std::function<void()> posted_;
};

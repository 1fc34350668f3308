#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/OrvHTTPRequest.h"

class KibAttachment;
class KibReview;
class KibTopic;
class KibUploadResult;
class ZoneReview;

// What the topic detail and the featured comments share of a topic's reviews: replies with
// text (5 to 10000 UTF-16 units, a reply prefix included), a voice clip or a picture, the
// uploaded picture put into the image cache under the keys its review's views look it up by, and
// a review's deletion, which removes the review found by its id in the list as it stands when the
// server answers (nothing when a refresh has dropped it). The upload and reply callbacks hold
// the page weakly; the deletion's holds it until it has run. A class board's topic takes the
// same replies through the class services; a failed upload shows its error and sends nothing.
class ZoneTopicReplies {
  public:
    static constexpr const char* kTooShortText = "评论不能少于5个字";
    static constexpr const char* kTooLongText = "评论字数不能超过10000字";
    static constexpr const char* kSentText = "回复成功";
    static constexpr const char* kDeletedText = "删除成功";
    static constexpr const char* kDeleteQuestion = "是否删除该条评论";
    static constexpr const char* kReplyPrefix = "[回复@%@]";
    static constexpr const char* kVoiceType = "0";
    static constexpr const char* kPictureType = "6";
    static constexpr std::size_t kShortest = 5;
    static constexpr std::size_t kLongest = 10000;
    static constexpr double kThumbnailSide = 150;
    static constexpr double kSentDuration = 1.0;

    using Reviews = std::vector<std::shared_ptr<ZoneReview>>;
    // Where a reply goes: a circle's topic ("kib.v2.topic.review_addtid", naming its circle) or
    // a class board's ("kib.topic.review").
    enum class Service { community, classBoard };
    struct Host {
        std::function<std::shared_ptr<KibTopic>()> topic;
        std::function<Reviews&()> reviews;
        // An upload is done; its reply goes next.
        std::function<void()> uploaded;
        // The server took the reply (after "回复成功").
        std::function<void()> sent;
        // The review at this position is gone from the list.
        std::function<void(std::size_t position)> removed;
        Service service = Service::community;
    };

    explicit ZoneTopicReplies(Host host) : host_(std::move(host)) {}
    ~ZoneTopicReplies();

    // False when the length is refused or a reply is still on its way (the text stays where it
    // was typed); `sent` runs once the server took it.
    bool sendText(const std::string& text, std::function<void()> sent = nullptr);
    void sendVoice(const std::string& path, const std::string& duration);
    void sendPicture(const std::string& path);
    // The prefix's name for the review's author; none when it names that author already.
    std::optional<std::string> addressTo(const KibReview& review);
    void forgetAddressee() { currentReplyName_.reset(); }
    // `keep` stays alive until the server has answered.
    void deleteReview(const std::shared_ptr<ZoneReview>& review, std::shared_ptr<void> keep);
    // The running upload and reply, without a word.
    void cancel();

    // "%i_%i" of half the picture's width and height in points, cut to whole numbers.
    static std::string pictureDesc(double width, double height);
    // The keys a picture reply is cached under: its file id followed by the pixels of its
    // thumbnail box, and the file id alone; none when the desc is not two positive numbers.
    static std::vector<std::string> pictureCacheKeys(const std::string& fileId,
                                                     const nlohmann::json& desc);
    // The number of the review's own: every review holds its id as a text.
    static std::optional<std::size_t> positionOf(const Reviews& reviews, const ZoneReview& review);

    const std::optional<std::string>& currentReplyName() const { return currentReplyName_; }
    const std::shared_ptr<KibAttachment>& attachmentNew() const { return attachmentNew_; }
    const std::shared_ptr<OrvHTTPRequest>& createReviewRequest() const {
        return createReviewRequest_;
    }
    const std::shared_ptr<OrvHTTPRequest>& uploadResourceRequest() const {
        return uploadResourceRequest_;
    }
    const std::shared_ptr<OrvHTTPRequest>& deleteReviewRequest() const {
        return deleteReviewRequest_;
    }

  private:
    std::shared_ptr<KibReview> newReview() const;
    void upload(const std::string& path, const char* type);
    void uploadDone(const std::shared_ptr<KibUploadResult>& result);
    void send(const std::shared_ptr<KibReview>& review, std::function<void()> done = nullptr);

    Host host_;
    std::optional<std::string> currentReplyName_;
    std::shared_ptr<KibAttachment> attachmentNew_;
    std::shared_ptr<OrvHTTPRequest> createReviewRequest_;
    std::shared_ptr<OrvHTTPRequest> uploadResourceRequest_;
    std::shared_ptr<OrvHTTPRequest> deleteReviewRequest_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // A reply is on its way: a second one waits for its answer.
    bool replying_ = false;
};

#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/gateway/OrvHTTPRequest.h"

class KibTopic;

// Praise of a class board's topics, once per topic: a topic already praised shows "您已赞过"
// and sends nothing; a second tap while its praise is under way does nothing. The answer acts
// on the topic it was sent for, found again by its id among the page's topics as they stand
// when the server answers, so a refresh in between marks no other row (nothing when the topic
// is gone). The callbacks hold the owner weakly through this object.
class KibTopicPraise {
  public:
    static constexpr const char* kAlreadyPraised = "您已赞过";
    static constexpr const char* kPraised = "赞成功";

    using Topics = std::vector<std::shared_ptr<KibTopic>>;
    struct Host {
        std::function<Topics&()> topics;
        // The topic at this row was just marked praised (its flag set, its count up by one).
        std::function<void(std::size_t row)> praised;
        // A list shows the busy overlay while the praise runs and dismisses it on success; the
        // detail page shows no busy overlay and "赞成功" on success.
        bool busyWhileSending = false;
    };

    explicit KibTopicPraise(Host host) : host_(std::move(host)) {}
    ~KibTopicPraise();

    void praise(const std::shared_ptr<KibTopic>& topic);
    void cancel();
    bool isRunning(const std::string& topicId) const { return running_.count(topicId) > 0; }
    const std::shared_ptr<OrvHTTPRequest>& request() const { return request_; }

  private:
    void succeeded(const std::string& topicId);

    Host host_;
    std::set<std::string> running_;
    std::shared_ptr<OrvHTTPRequest> request_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

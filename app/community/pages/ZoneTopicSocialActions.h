#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/gateway/OrvHTTPRequest.h"

class ZoneTopic;

// Praise, collect, their withdrawals and deletion for the topics of one list. Each acts on the
// topic it started on, found again by its id when the server answers, so a refresh, a category
// change or a new search in between changes no other row; a second tap on a topic while its
// praise (or its collect) is under way does nothing; a count moves only when its flag changes
// and never goes below 0. Rows change only after the server's success. A topic without its
// creation time (one known by its id only) is neither praised nor collected: the services name a
// topic by both.
class ZoneTopicSocialActions {
  public:
    using Topics = std::vector<std::shared_ptr<ZoneTopic>>;
    struct Host {
        // The list's rows as they stand when an answer comes.
        std::function<Topics&()> topics;
        std::function<void(std::size_t row)> reloadRow;
        // The row slid away; the whole table reloads 0.5 s later.
        std::function<void(std::size_t row)> removeRow;
    };

    static constexpr double kSuccessDuration = 1.0;
    static constexpr double kDecollectErrorDuration = 2.0;
    static constexpr double kReloadAfterDelete = 0.5;
    static constexpr const char* kDeleteBusyText = "请稍后....";
    static constexpr const char* kDeletedText = "删除成功";

    explicit ZoneTopicSocialActions(Host host) : host_(std::move(host)) {}
    ~ZoneTopicSocialActions();

    // The praise button: a withdrawal when the topic reads praised.
    void togglePraise(const std::shared_ptr<ZoneTopic>& topic,
                      const std::optional<std::string>& circleId);
    void toggleCollect(const std::shared_ptr<ZoneTopic>& topic,
                       const std::optional<std::string>& circleId);
    void deleteTopic(const std::shared_ptr<ZoneTopic>& topic);
    // Every running operation, as the list leaves the screen.
    void cancelAll();
    // Every running operation but a collect withdrawal, which still completes and updates the
    // topic (a detail page leaving the screen).
    void cancelAllButCollectWithdrawal();

    static std::string localized(const char* key);

  private:
    enum class Kind { Praise, Collect };
    void start(Kind kind, const std::shared_ptr<ZoneTopic>& topic,
               const std::optional<std::string>& circleId, bool withdraw);
    void succeeded(Kind kind, const std::shared_ptr<ZoneTopic>& topic, bool withdraw);
    std::optional<std::size_t> rowOf(const std::string& topicId);

    Host host_;
    std::set<std::pair<int, std::string>> running_;
    // The answers' callbacks hold this weakly: an answer after the list is gone changes nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The latest operation of each service, by name.
    std::map<std::string, std::shared_ptr<OrvHTTPRequest>> requests_;
    // The running mark of each service's latest operation.
    std::map<std::string, std::pair<int, std::string>> keys_;
};

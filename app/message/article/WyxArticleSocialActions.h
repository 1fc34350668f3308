#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

class WyxSubscription;

// Praise and collect of articles, and their withdrawals. Each changes the article it started
// on, and only after the server answered true; any other answer is a refusal. A second toggle
// of the same kind on an article while one runs does nothing.
class WyxArticleSocialActions {
  public:
    enum class Kind { Praise, Collect };
    // The article, whether the server took it, and the state asked for.
    using Done = std::function<void(const std::shared_ptr<WyxSubscription>& article, bool succeeded,
                                    bool state)>;
    static constexpr double kSuccessDuration = 1.0;
    static constexpr const char* kRefused = "失败";

    // `saysRefusal`: a refusal shows "失败"; otherwise it shows nothing.
    explicit WyxArticleSocialActions(bool saysRefusal) : saysRefusal_(saysRefusal) {}

    // False when one of the kind runs for the article already (nothing is sent then).
    bool toggle(Kind kind, const std::shared_ptr<WyxSubscription>& article, Done done);
    bool isRunning(Kind kind, const WyxSubscription& article) const;

  private:
    void answered(Kind kind, const std::shared_ptr<WyxSubscription>& article, bool state,
                  bool taken, const Done& done);

    bool saysRefusal_;
    std::set<std::pair<int, std::string>> running_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/course/model/WyxRevPraiseUpdate.h"

class OrvRequestError;
class WyxRevClassComment;

// The praise and withdraw of a comment or reply, as both praise buttons send them: the record
// changes only when the server agreed, with the success shown ("已赞", "已取消赞"), and a tap on
// a record whose request still runs sends nothing.
class WyxCommentPraising {
  public:
    static constexpr const char* kPraiseType = "2";
    static constexpr const char* kPraised = "已赞";
    static constexpr const char* kWithdrawn = "已取消赞";

    using Done = std::function<void()>;
    using Failed = std::function<void(const OrvRequestError&)>;

    // False (and nothing sent) while the record's earlier request runs.
    bool send(const std::shared_ptr<WyxRevClassComment>& comment, bool praise, Done done,
              Failed failed);
    bool isRunning(const WyxRevClassComment& comment) const;

    // What the services take for the record: its id as the server gave it, "" when it has none.
    static nlohmann::json targetOf(const WyxRevClassComment& comment);

  private:
    static std::string keyOf(const WyxRevClassComment& comment);

    std::shared_ptr<WyxRevPraiseUpdate> running_ = std::make_shared<WyxRevPraiseUpdate>();
};

#pragma once

#include <optional>
#include <string>

#include "app/framework/KibPageRegistry.h"

class KibClass;

// Where each button of a face-to-face class home leads for the user's role in the class: the
// page (opened by class name) with what it is given, and the title it is pushed with; or the
// notice that refuses the tap. One table, so that the page and its tests read the same routes.
class WyxClassMainRoutes {
  public:
    enum class Button {
        schedule,
        address,
        forum,
        teach,
        data,
        album,
        signUp,
        evaluate,
        broadcast,
        questionnaire,
        className,
    };

    struct Destination {
        // Empty when the tap opens nothing.
        std::string className;
        KibPageArguments arguments;
        // The title the page is pushed with (and the standard back button); none: pushed as it is.
        std::optional<std::string> title;
        // The notice shown in place of a page.
        std::optional<std::string> refusal;
        // The page goes back to the first page of the opener's stack.
        bool originIsStackRoot = false;
    };

    // The buttons' own titles.
    static constexpr const char* kSchedule = "日程";
    static constexpr const char* kAddress = "同学录";
    static constexpr const char* kForum = "论坛";
    static constexpr const char* kTeach = "教材";
    static constexpr const char* kData = "资料";
    static constexpr const char* kAlbum = "相册";
    static constexpr const char* kSignUp = "签到";
    static constexpr const char* kEvaluate = "评估";
    static constexpr const char* kBroadcast = "公告";
    static constexpr const char* kQuestionnaire = "问卷";
    static constexpr const char* kQuestionnaireTitle = "调查问卷";
    static constexpr const char* kSponsorSignUp = "签到只对学员开放";
    // The optional functions, by the title their slot shows.
    static constexpr const char* kPick = "接送站";
    static constexpr const char* kHomework = "作业";
    static constexpr const char* kHomeworkTitle = "培训班作业";
    static constexpr const char* kCourse = "课程";
    // Boards of a class.
    static constexpr const char* kForumBoard = "96";
    static constexpr const char* kBroadcastBoard = "99";
    static constexpr const char* kTeachBoard = "06";
    static constexpr const char* kDataBoard = "00";
    static constexpr const char* kAlbumBoard = "02";
    static constexpr long long kSponsor = 5;
    static constexpr long long kTrainee = 4;
    static constexpr long long kLecturer = 3;

    static Destination destination(Button button, const KibClass& klass, long long roleCode);
    // An optional slot by its title; a blank slot (any other title) opens nothing.
    static Destination functionDestination(const std::string& title, const KibClass& klass);
};

#pragma once

#include <string>
#include <string_view>

namespace demo {

// The community site's pages of the training tab: the operations page shown under the class
// cards, the enrolment help page and a class's user-analysis report.
inline constexpr const char* kTrainingOperationsPath = "/kib/operation/common/trainingicon_test";
inline constexpr const char* kTrainingHelpPath = "/kib/v-help/h5/index.html";
inline constexpr const char* kClassAnalysisPath = "/kib/kib/admin/getTrainUserAnalysisInfoApp";

// The operations page's links, by their texts: a web page of this site, a page of an HTTPS
// site, a community link, an app link for the router (the circle c1001), the companion exam
// app and a telephone number.
inline constexpr const char* kOperationsWebText = "报名帮助";
inline constexpr const char* kOperationsSecureText = "统一认证";
inline constexpr const char* kOperationsCommunityText = "我的社区";
inline constexpr const char* kOperationsCommunityLink = "kib://jump?id='community'";
inline constexpr const char* kOperationsRouterText = "培训班圈子";
inline constexpr const char* kOperationsRouterLink =
    "kib://jump?id='inner'&link='7,c1001,,,"
    "%E6%96%B0%E4%BB%BB%E5%B9%B2%E9%83%A8%E5%9F%B9%E8%AE%AD%E7%8F%AD,'";
inline constexpr const char* kOperationsExamText = "在线考试";
inline constexpr const char* kOperationsExamLink = "zevuzeredo://exam?from=kib";
inline constexpr const char* kOperationsTelText = "培训咨询";
inline constexpr const char* kOperationsTelLink = "tel:01088886667";

// The operations page with its links on this site and on the HTTPS site at secureAddress.
std::string trainingOperationsPage(std::string_view siteAddress, std::string_view secureAddress);
std::string trainingHelpPage();
// The report of the class named by the query's trainId, for the signed-in user (nothing: a
// request to sign in).
std::string classAnalysisPage(std::string_view classId, bool signedIn);

}  // namespace demo

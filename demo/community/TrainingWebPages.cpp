/*
 * Builds the training tab's pages as plain strings, with no state kept between calls. The
 * operations page runs each of its links through one helper, joining the two passed addresses with
 * fixed paths first; the report page chooses its body by the sign-in flag.
 */
#include "demo/community/TrainingWebPages.h"

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

// Escapes both parts, so callers pass raw addresses; escaping beforehand would turn an ampersand
// into a doubly escaped one.
std::string trainingWebPagesLink(std::string_view address, std::string_view text) {
    return "<p><a href=\"" + htmlEscaped(address) + "\">" + htmlEscaped(text) + "</a></p>";
}

}  // namespace

std::string trainingOperationsPage(std::string_view siteAddress, std::string_view secureAddress) {
    return htmlDocument(
        "培训运营", "",
        trainingWebPagesLink(std::string(siteAddress) + kTrainingHelpPath, kOperationsWebText) +
            trainingWebPagesLink(std::string(secureAddress) + "/cas/login", kOperationsSecureText) +
            trainingWebPagesLink(kOperationsCommunityLink, kOperationsCommunityText) +
            trainingWebPagesLink(kOperationsRouterLink, kOperationsRouterText) +
            trainingWebPagesLink(kOperationsExamLink, kOperationsExamText) +
            trainingWebPagesLink(kOperationsTelLink, kOperationsTelText));
}

std::string trainingHelpPage() {
    return htmlDocument("报名帮助", "",
                        "<h1>报名帮助</h1><p>输入邀请码或扫描培训班二维码即可报名。</p>"
                        "<p>报名审核通过后，培训班会出现在学苑的培训班列表中。</p>");
}

// The sign-in check comes first, so a signed-out reader gets a page that does not even repeat the
// class id.
std::string classAnalysisPage(std::string_view classId, bool signedIn) {
    if (!signedIn) return htmlDocument("学员分析", "", "<p>请登录后查看</p>");
    return htmlDocument(
        "学员分析", "",
        "<h1>学员分析</h1><p>培训班 " + htmlEscaped(classId) + " 的学员出勤、评估与学习情况。</p>");
}

}  // namespace demo

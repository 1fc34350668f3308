/*
 * Puts the whole page together in one expression; the link is escaped because its ampersand and
 * quotes would otherwise stand raw inside the href attribute.
 */
#include "demo/community/RegistrationPage.h"

#include "demo/core/HtmlPage.h"

namespace demo {

std::string registrationPage(std::string_view doneText) {
    return htmlDocument("完善资料", "",
                        "<h1>完善资料</h1><p>欢迎加入澄川研修院。请确认您的姓名和单位。</p>"
                        "<p>姓名、单位和职务以组织人事部门登记的信息为准。</p><p><a href=\"" +
                            htmlEscaped(kMainShellLink) + "\">" + htmlEscaped(doneText) +
                            "</a></p>");
}

}  // namespace demo

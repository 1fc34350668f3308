/*
 * Builds each page as a complete HTML text and keeps no state; all it consults is the store of
 * live access tokens. A click is handled by the inline script next to the button, which hands its
 * JSON to the JSKitOnClient bridge and sends nothing back to the server.
 */
#include "demo/account/AccountQrPage.h"

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

// A button whose click hands the bridge the JSON text (the script keeps the quotes out of the
// attribute).
std::string button(const char* id, const char* label, const char* json) {
    // The script runs as soon as it is parsed, so it has to follow the button it looks up by id.
    // The JSON sits between single quotes, so callers pass text without any.
    return std::string("<button type=\"button\" id=\"") + id + "\">" + label +
           "</button><script>document.getElementById('" + id +
           "').onclick = function () { JSKitOnClient.methodWithJsonPara('" + json +
           "'); };</script>";
}

std::string valueOf(const std::map<std::string, std::string>& fields, const char* key) {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
}

std::string page(const std::string& body) {
    return htmlDocument("扫码登录", "", "<h1>扫码登录</h1>" + body);
}

}  // namespace

std::string AccountQrPage::html(const DemoContext& context,
                                const std::map<std::string, std::string>& fields) {
    const auto token = valueOf(fields, "accessToken");
    const auto uuid = valueOf(fields, "uuid");
    // A missing field, an empty one and a token with no live user all end in the same refusal.
    if (token.empty() || uuid.empty() || !context.accessTokens.userOf(token))
        return page("<p>登录已失效，请重新登录</p>" +
                    button("close", "关闭", R"({"result":"-20001","msg":"accessToken无效"})"));
    // The uuid comes from the form, so it is escaped before it joins the markup.
    return page("<p>确认在新设备上登录？</p><p>二维码 " + htmlEscaped(uuid) + "</p>" +
                button("confirm", "确认登录", R"({"result":"0","msg":"已确认登录"})") +
                button("cancel", "取消", R"({"result":"-1","msg":"已取消登录"})"));
}

std::string AccountQrPage::helpPage() {
    return htmlDocument("登录帮助", "",
                        "<h1>登录帮助</h1><p>忘记密码请使用短信验证码登录。</p>"
                        "<button type=\"button\" id=\"back\">返回登录</button><script>"
                        "document.getElementById('back').onclick = function () {"
                        " JSKitOnClient.redirectJs('{\"toUrl\":\"mini_login.html\"}'); };"
                        "</script>");
}

std::string AccountQrPage::refusedForm() {
    return page("<p>签名校验失败</p>");
}

}  // namespace demo

/*
 * Turns numeric codes and service answers into error values. One table serves errors made from a
 * code alone; the other fills in when a caller's own message is missing or empty. Both routes
 * store the text in the error and under "msg" in its user info, while an error made from an answer
 * skips the tables.
 */
#include "account/core/TovraUtil.h"

#include <map>

namespace {

const std::map<std::int64_t, std::string>& codeTexts() {
    static const std::map<std::int64_t, std::string> texts = {
        {-8994021, "网关获取号码失败"},
        {-8994014, "用户点击了其他登录方式"},
        {-8994011, "内部错误"},
        {-899424, "蜂窝数据未开"},
        {-899423, "请先初始化好应用的window"},
        {-899422, "传入的token为空"},
        {-899420, "请先调用SDK初始化接口"},
        {-899406, "网络错误"},
        {-899405, "网关取号失败"},
        {-899404, "用户取消登录"},
        {-7001, "我的页面用户点击了退出登录"},
        {-5001, "用户关闭了我的页面"},
    };
    return texts;
}

// Some codes, such as -899404, stand in both tables, but -7001 is only in the other and -1 only
// here, so a new code may need two entries.
const std::map<std::int64_t, std::string>& fallbackTexts() {
    static const std::map<std::int64_t, std::string> texts = {
        {-8994011, "内部错误"},
        {-8994010, "内部错误"},
        {-899409, "登录、注册或者找密页面，页面中其他的处理情况"},
        {-899408, "mypage页面退出登录"},
        {-899407, "登录页面中，登录好了，重新打开Mypage"},
        {-899406, "网络错误"},
        {-899405, "网关取号失败"},
        {-899404, "用户取消登录"},
        {-899403, "wap页面加载失败"},
        {-899402, "不是wwan网络"},
        {-899401, "网络不可达"},
        {-1, "请先初始化SDK/取号失败/网络错误"},
    };
    return texts;
}

// A code outside the table gives an empty text, not a failure.
std::string lookUp(const std::map<std::int64_t, std::string>& table, std::int64_t code) {
    auto it = table.find(code);
    return it == table.end() ? std::string() : it->second;
}

TovraError withMessage(std::string message, std::int64_t code) {
    TovraError error;
    error.code = code;
    // This copy must come before the move below, or the user info would receive a moved-from text.
    error.userInfo = {{"msg", message}};
    error.msg = std::move(message);
    return error;
}

}  // namespace

std::string TovraUtil::messageForCode(std::int64_t code) {
    return lookUp(codeTexts(), code);
}

std::string TovraUtil::fallbackMessageForCode(std::int64_t code) {
    return lookUp(fallbackTexts(), code);
}

TovraError TovraUtil::createErrorWithCode(std::int64_t code) {
    return withMessage(messageForCode(code), code);
}

TovraError TovraUtil::createError(const std::optional<std::string>& message, std::int64_t code) {
    if (message && !message->empty()) return withMessage(*message, code);
    return withMessage(fallbackMessageForCode(code), code);
}

TovraError TovraUtil::createErrorWithDic(const Json& dictionary, std::int64_t code) {
    TovraError error;
    error.code = code;
    error.userInfo = dictionary.is_object() ? dictionary : Json::object();
    // A "msg" that is not a text, such as 5, stays in the user info but is not taken as the
    // message.
    if (auto it = error.userInfo.find("msg"); it != error.userInfo.end() && it->is_string())
        error.msg = it->get<std::string>();
    return error;
}

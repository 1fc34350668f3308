/*
 * Checks how a login configuration written in the app's terms becomes the one the module works
 * with. The tests start from the default configuration, change it through a setter callback where
 * needed, convert it and read the result. Three fields are translated by tables (login way, login
 * mode and partner bits), and the remaining ones must come through unchanged.
 */
#include <gtest/gtest.h>

#include "account/LoginConfigMode.h"
#include "account/Tovra.h"

namespace {

// Starts from the defaults, so a test sets only the fields it is about and the rest stay valid for
// the conversion.
std::shared_ptr<LoginConfigMode> converted(const std::function<void(LoginConfigMode&)>& set) {
    auto config = LoginConfigMode::initDefaultConfig();
    set(*config);
    return Tovra::convertConfigMode(config);
}

TEST(LoginConfigMode, TheDefaultsConvertToTheModulesForm) {
    auto config = LoginConfigMode::initDefaultConfig();
    EXPECT_EQ(config->loginWay(), "zm|dm");
    EXPECT_EQ(config->loginMode(), "0");
    EXPECT_EQ(config->accountType(), "mobile");
    EXPECT_EQ(config->thirdLoginType(), 0);
    auto module = Tovra::convertConfigMode(config);
    EXPECT_EQ(module->thirdLoginTypeStr(), "");
    EXPECT_EQ(module->loginWay(), "1|2");
    EXPECT_EQ(module->loginMode(), "mm");
    EXPECT_TRUE(module->showQA());
    EXPECT_TRUE(module->showOtherLogin());
    EXPECT_EQ(module->loginList(), nlohmann::json::array());
    // The caller's object is left as it was.
    EXPECT_EQ(config->loginWay(), "zm|dm");
    // A null configuration converts to null and not to a default one.
    EXPECT_FALSE(Tovra::convertConfigMode(nullptr));
}

TEST(LoginConfigMode, WaysModesAndPartnerBitsMapByTheirTables) {
    // Order is kept, so "dm|zm" gives "2|1", and spaces around a name are ignored. Only "|"
    // separates: "zm,dm" is one unknown name and falls back to "1", as do the empty text and the
    // upper-case "ZM".
    const std::pair<std::string, std::string> ways[] = {
        {"zm", "1"},    {"dm", "2"},    {"zm|dm", "1|2"}, {"dm|zm", "2|1"}, {" dm | zm ", "2|1"},
        {"zm,dm", "1"}, {"zm_dm", "1"}, {"", "1"},        {"ZM", "1"},
    };
    for (const auto& [way, code] : ways) {
        // Copied to a plain variable because a lambda cannot capture a structured binding before
        // C++20.
        const std::string given = way;
        EXPECT_EQ(converted([&](auto& c) { c.setLoginWay(given); })->loginWay(), code) << way;
    }
    const std::pair<std::string, std::string> modes[] = {
        {"1", "dm"}, {"2", "zm"}, {"3", "dv"}, {" 3", "dv"}, {"dv", "mm"}, {"0", "mm"}, {"", "mm"},
    };
    for (const auto& [mode, code] : modes) {
        const std::string given = mode;
        EXPECT_EQ(converted([&](auto& c) { c.setLoginMode(given); })->loginMode(), code) << mode;
    }
    // 14 is 2+4+8 and gives the first three partners, and 16 gives the fourth. The lowest bit
    // names none, so 1 converts to "" and 31 to the same four names.
    const std::pair<std::int64_t, std::string> bits[] = {
        {31, "qq|weixin|weibo|tessaly"}, {14, "qq|weixin|weibo"}, {1, ""}, {0, ""}, {16, "tessaly"},
    };
    for (const auto& [value, keys] : bits) {
        const std::int64_t bitsGiven = value;
        auto module = converted([&](auto& c) {
            c.setThirdLoginType(bitsGiven);
            // The text given here must not survive: for 0 the result is "", so the bits alone
            // decide it.
            c.setThirdLoginTypeStr("qq");
        });
        EXPECT_EQ(module->thirdLoginTypeStr(), keys) << value;
    }
}

TEST(LoginConfigMode, EveryOtherPropertyIsCopiedAsGiven) {
    auto module = converted([](LoginConfigMode& c) {
        c.setAccountType("email");
        c.setLoginList(nlohmann::json::array({"open-1"}));
        c.setHasat(true);
        c.setHideTop(true);
        c.setBaseApp(true);
        c.setBasicLoginTxt("其他");
        c.setModifyAccount(true);
        c.setTokenAccount("138****0000");
        c.setTokenOpenId("open-2");
        // These two are true by default, so only false shows that they were copied.
        c.setShowQA(false);
        c.setShowOtherLogin(false);
        c.setAutoLoginOnly(true);
    });
    EXPECT_EQ(module->accountType(), "email");
    EXPECT_EQ(module->loginList(), nlohmann::json::array({"open-1"}));
    EXPECT_TRUE(module->hasat() && module->hideTop() && module->baseApp() &&
                module->modifyAccount());
    EXPECT_EQ(module->basicLoginTxt(), "其他");
    EXPECT_EQ(module->tokenAccount(), "138****0000");
    EXPECT_EQ(module->tokenOpenId(), "open-2");
    EXPECT_FALSE(module->showQA() || module->showOtherLogin());
    EXPECT_TRUE(module->autoLoginOnly());
}

}  // namespace

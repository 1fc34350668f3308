// The card pages on the demo: any user's read-only card and the own editable one, the card
// editor's rows and avatar upload, and the field editor's panels, checks and saves.
#include <gtest/gtest.h>

#include "app/gateway/model/KibUser.h"
#include "app/people/ProfileFixture.h"
#include "app/people/account/WyxModifyPasswordController.h"
#include "app/people/card/KibCardViewController.h"
#include "app/people/card/KibEditCardDetailViewController.h"
#include "app/people/card/KibEditCardViewController.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/session/utility/Utility.h"
#include "app/support/CannedSite.h"
#include "demo/gateway/CallGate.h"
#include "demo/home/HomeSite.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Settings.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace people::test {
namespace {

using nlohmann::json;
using Detail = KibEditCardDetailViewController;
// Opens the card, its editor and the field editor on the demo, then checks both the texts shown
// and the requests sent. The recorder keeps the arguments of the calls named here, so a test
// clears it before the step whose requests it counts. The field editor picks its panel, limit and
// record field from the localized title it is given, and a save sends a record in which untouched
// fields are null. The later classes build on the same helpers to upload an avatar, first to the
// demo's home site and then to a site that answers wrongly.
constexpr const char* kGet = "kib.v2.user.get";
constexpr const char* kUpdate = "kib.v2.user.update";
constexpr const char* kReset = "kib.v2.user.resetpassword";

// The key is also the fallback, so a title without a translation comes back as the key itself.
std::string localized(const char* key) {
    return platform::Bundle::main().localizedStringForKey(key, key);
}

class KibCardPagesTest : public ProfileFixture {
  protected:
    // The argument is added only for the own card, so the other case also shows that a card is
    // read-only by default.
    KibCardViewController* card(bool editable) {
        KibPageArguments arguments{{"userId", kUser}};
        if (editable) arguments["editable"] = true;
        open(KibCardViewController::kClassName, arguments);
        return topAs<KibCardViewController>();
    }
    // The pointer returned does not own the page. It holds only as long as the navigation stack
    // keeps the page.
    Detail* detail(const char* key, const std::string& value) {
        auto page = platform::make<Detail>();
        // The department and post key is no localization key and goes in as it stands. The
        // std::string makes this a comparison of texts; two plain char pointers would compare
        // addresses.
        page->setKeyValue(key == std::string(Detail::kDepartAndPost) ? key : localized(key), value);
        push(page);
        return page.get();
    }
    // The one record sent by the last update.
    json sentRecord() {
        // With nothing sent this gives a null value instead of reading the end of an empty list.
        // Looking up a field in it gives null again, so the comparison in the test fails plainly.
        const auto sent = bodies(kUpdate);
        return sent.empty() ? json() : sent.back()[0];
    }
};

TEST_F(KibCardPagesTest, AReadOnlyCardKeepsTheMobileSecretTheOwnCardShowsIt) {
    auto* readOnly = card(false);
    ASSERT_TRUE(readOnly);
    EXPECT_EQ(readOnly->navigationItem().title(), "个人名片");
    EXPECT_EQ(readOnly->nameLabel()->text(), "陈晓");
    // Organization and post are joined by two spaces, which remain when there is no post.
    EXPECT_EQ(readOnly->organizationLabel()->text(), "市供电公司  ");
    EXPECT_EQ(readOnly->mobileLabel()->text(), "保密");
    EXPECT_FALSE(readOnly->navigationItem().rightBarButtonItem());
    // Checked before the own card opens, since that card sends a request of its own.
    EXPECT_EQ(bodies(kGet), (std::vector<json>{json::array({json::array({kUser}), ""})}));
    auto* own = card(true);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->mobileLabel()->text(), "13800001001");
    ASSERT_TRUE(own->navigationItem().rightBarButtonItem());
    ASSERT_TRUE(check(driver.tap(localized("Edit"))));
    EXPECT_EQ(nameOf(top()), "KibEditCardViewController {} " + localized("EditCard"));
}

TEST_F(KibCardPagesTest, AReplyThatBuildsNoRecordShowsEmptyTextsAndTheSecret) {
    // An empty array holds no record, so the page has to fill its labels without a user.
    gateway().answers().set(kGet, demo::ServiceAnswer::withPayload(json::array()));
    auto* page = card(false);
    EXPECT_EQ(page->nameLabel()->text(), "");
    // The two joining spaces stay even when both parts are missing.
    EXPECT_EQ(page->organizationLabel()->text(), "  ");
    EXPECT_EQ(page->mobileLabel()->text(), "保密");
    // A long address wraps within 170 points.
    const auto bounds = KibCardViewController::setLabelBoundsWithFont(
        page->emailLabel()->font(), "a.very.long.address.of.somebody@example.organisation.cn");
    EXPECT_EQ(bounds.width(), 170);
    // More than one line high, so the address was wrapped and not just cut at the width.
    EXPECT_GT(bounds.height(), page->emailLabel()->font().lineHeight());
}

TEST_F(KibCardPagesTest, FieldKeysChooseThePanelTheKeyboardTheLimitAndTheRecordField) {
    using platform::KeyboardType;
    using P = Detail::Panel;
    // A limit of 0 means that typing is not stopped, and a null field marks a panel that has no
    // single record field to fill.
    struct Case {
        const char* key;
        P panel;
        KeyboardType keyboard;
        std::size_t limit;
        const char* field;
    };
    const Case cases[] = {
        {Detail::kDepartAndPost, P::DepartAndPost, KeyboardType::Default, 0, nullptr},
        {"CompanyName", P::Text, KeyboardType::Default, 0, "companyName"},
        {"OfficePhone", P::Text, KeyboardType::NumbersAndPunctuation, 15, "phone"},
        {"MobilePhone", P::Text, KeyboardType::NumberPad, 11, "mobile"},
        {"Email", P::Text, KeyboardType::EmailAddress, 0, "email"},
        {"Gender", P::Gender, KeyboardType::Default, 0, "gender"},
        {"FamilyName", P::Nations, KeyboardType::Default, 0, "familyName"},
        {"IDNumber", P::Text, KeyboardType::Default, 18, "idNumber"},
        {"Password", P::Password, KeyboardType::Default, 0, nullptr},
    };
    // A set drops equal titles: if two of the nine keys were translated alike, eight would remain
    // and one field would get the other's rule.
    std::set<std::string> titles;
    for (const auto& c : cases) {
        const std::string key =
            c.key == std::string(Detail::kDepartAndPost) ? c.key : localized(c.key);
        titles.insert(key);
        const auto& rule = Detail::ruleFor(key);
        EXPECT_EQ(rule.panel, c.panel) << c.key;
        EXPECT_EQ(rule.keyboard, c.keyboard) << c.key;
        EXPECT_EQ(rule.limit, c.limit) << c.key;
        // Both sides turn a null pointer into an empty text first, because a std::string must not
        // be built from null.
        EXPECT_EQ(rule.recordKey ? std::string(rule.recordKey) : "", c.field ? c.field : "")
            << c.key;
    }
    // The localized titles tell the fields apart.
    EXPECT_EQ(titles.size(), std::size(cases));
    // A title that matches no field gets a rule of its own kind instead of failing.
    EXPECT_EQ(Detail::ruleFor("别的").field, Detail::Field::Other);
}

TEST_F(KibCardPagesTest, TheLengthChecksRefuseBeforeAnythingIsSent) {
    struct Case {
        const char* key;
        const char* text;
        bool sent;
    };
    // Only the length decides. A mobile number may be empty or have 11 digits, so 7 are refused.
    // An ID number must have 15 or 18 characters, so 0 and 16 are refused, and a final X is
    // accepted. The email has no length rule and goes out as typed.
    const Case cases[] = {
        {"MobilePhone", "", true},
        {"MobilePhone", "1380000", false},
        {"MobilePhone", "13800001009", true},
        {"IDNumber", "", false},
        {"IDNumber", "1234567890123456", false},
        {"IDNumber", "123456789012345", true},
        {"IDNumber", "12345678901234567X", true},
        {"Email", "not an address", true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count below is that of this save alone.
        gateway().recorder().clear();
        auto* page = detail(c.key, "");
        page->editTextView()->setText(c.text);
        ASSERT_TRUE(check(driver.tap(localized("Save"))));
        EXPECT_EQ(bodies(kUpdate).size(), c.sent ? 1u : 0u) << c.key << " " << c.text;
        if (c.sent) {
            EXPECT_EQ(sentRecord()[Detail::ruleFor(localized(c.key)).recordKey], c.text);
            // Only the edited field carries a value; the name goes out as null, which the demo
            // takes as unchanged.
            EXPECT_TRUE(sentRecord()["name"].is_null());
        } else {
            // A refused save leaves the editor open, so it is closed here before the next case
            // opens another.
            ASSERT_TRUE(check(driver.back()));
        }
    }
    // Both messages came up in earlier rounds, so this asks about the overlays shown so far and
    // not just the latest.
    EXPECT_TRUE(overlaid(localized("MobilePhoneNumberLengthIs11")));
    EXPECT_TRUE(overlaid(localized("IDNumberLengthIs18or15")));
}

// A text field's editor opens with the focus in its text, ready for the keys; the other
// panels take none.
TEST_F(KibCardPagesTest, TheTextPanelTakesTheFocusOnOpening) {
    auto* text = detail("CompanyName", "国网");
    EXPECT_TRUE(text->editTextView()->isFirstResponder());
    // No tap comes before the keys, so they arrive only because the editor took the focus itself.
    // They land after the given text, which puts the caret at its end.
    ASSERT_TRUE(check(driver.type("公司")));
    EXPECT_EQ(text->editTextView()->text(), "国网公司");
    auto* gender = detail("Gender", "男");
    EXPECT_FALSE(gender->editTextView()->isFirstResponder());
}

TEST_F(KibCardPagesTest, TypingStopsAtTheFieldsLimit) {
    auto* page = detail("MobilePhone", "");
    ASSERT_TRUE(check(driver.tapView(page->editTextView())));
    // Thirteen digits are typed and the limit is 11, so the last two, 2 and 3, are dropped.
    ASSERT_TRUE(check(driver.type("1380000100123")));
    EXPECT_EQ(page->editTextView()->text(), "13800001001");
    // A full field must still let deletions through. A check that refused every change at 11
    // digits would block this one, which leaves 9.
    ASSERT_TRUE(check(driver.deleteBackward(2)));
    EXPECT_EQ(page->editTextView()->text(), "138000010");
}

TEST_F(KibCardPagesTest, TheDepartmentAndPostSplitAndTheWholeRecordKeepsTheOtherFields) {
    // The value carries both texts in one string, with |_| between them.
    auto* split = detail(Detail::kDepartAndPost, "市供电公司|_|专责");
    EXPECT_EQ(split->navigationItem().title(), "修改");
    EXPECT_EQ(split->departTextView()->text(), "市供电公司");
    EXPECT_EQ(split->postTextView()->text(), "专责");
    // Only the post is edited, yet the save sends both texts, so the organization is not lost.
    split->postTextView()->setText("主任");
    ASSERT_TRUE(check(driver.tap(localized("Save"))));
    EXPECT_EQ(sentRecord()["postName"], "主任");
    EXPECT_EQ(sentRecord()["organizationName"], "市供电公司");
    EXPECT_EQ(sentRecord()["userId"], kUser);
    // The demo kept the name the record sent as null.
    auto* page = card(true);
    EXPECT_EQ(page->nameLabel()->text(), "陈晓");
    EXPECT_EQ(page->organizationLabel()->text(), "市供电公司  主任");
    // One part and three parts: only a value of exactly two parts is split, and otherwise both
    // fields stay empty.
    for (const char* value : {"市供电公司", "a|_|b|_|c"}) {
        auto* none = detail(Detail::kDepartAndPost, value);
        EXPECT_EQ(none->departTextView()->text(), "") << value;
        EXPECT_EQ(none->postTextView()->text(), "") << value;
    }
}

TEST_F(KibCardPagesTest, GenderAndNationAreChosenAndAnUnmarkedNationSendsNothing) {
    // The editor is given the word shown to the user, while the record carries a number: choosing
    // Male sends 1.
    auto* gender = detail("Gender", localized("Female"));
    EXPECT_TRUE(gender->femaleButton()->isSelected());
    ASSERT_TRUE(check(driver.tap(localized("Male"))));
    EXPECT_TRUE(gender->maleButton()->isSelected());
    EXPECT_FALSE(gender->femaleButton()->isSelected());
    ASSERT_TRUE(check(driver.tap(localized("Save"))));
    EXPECT_EQ(sentRecord()["gender"], 1);

    auto* nation = detail("FamilyName", "回族");
    EXPECT_EQ(nation->selectedIndex(), 2);
    // The save of the gender is still recorded, and the check below that nothing was sent would
    // count it.
    gateway().recorder().clear();
    auto* unknown = detail("FamilyName", "火星族");
    // A nation missing from the list marks no row, and a save then shows a message instead of
    // sending a code.
    EXPECT_FALSE(unknown->selectedIndex());
    ASSERT_TRUE(check(driver.tap(localized("Save"))));
    EXPECT_TRUE(overlaid(Detail::kNoNation));
    EXPECT_TRUE(bodies(kUpdate).empty());
    // The refused save left the editor open, so the choice is made on the same page. Row 3,
    // counted from zero, goes out as "04", its position plus one in two digits.
    ASSERT_TRUE(check(driver.selectRow(unknown->nationTable(), {0, 3})));
    ASSERT_TRUE(check(driver.tap(localized("Save"))));
    EXPECT_EQ(sentRecord()["familyName"], "04");
}

TEST_F(KibCardPagesTest, APasswordChangeRefusesAnEmptyOrWrongOneAndKeepsTheNewOne) {
    // The same steps run on both pages that change a password: first the one reached from the
    // account settings, then the field editor's password panel.
    for (const bool older : {false, true}) {
        // The first round leaves New-pass-2 stored, so the old password is put back, or the second
        // round's correct entry would be refused as wrong.
        UserDefault::sharedUser()->setPassword(std::string(kPassword));
        gateway().recorder().clear();
        // Plain pointers let the rest of the test work on either page's fields; the page goes on
        // owning them.
        platform::TextField* current = nullptr;
        platform::TextField* updated = nullptr;
        if (older) {
            auto* page = detail("Password", "");
            EXPECT_EQ(page->navigationItem().title(), "修改" + localized("Password"));
            current = page->currentPasswordTextField().get();
            updated = page->updatePasswordTextField().get();
        } else {
            open("WyxAccountSettingController");
            ASSERT_TRUE(check(driver.selectRow("修改密码")));
            auto* page = topAs<WyxModifyPasswordController>();
            ASSERT_TRUE(page) << screen();
            current = page->currentTF().get();
            updated = page->updatedTF().get();
        }
        auto* page = top();
        EXPECT_TRUE(current->isSecureTextEntry() && updated->isSecureTextEntry());
        // The current password is wrong and the new one is empty. The message is about the empty
        // one, so that check comes before the comparison with the stored password.
        current->setText("wrong");
        ASSERT_TRUE(check(driver.tap(localized("Save"))));
        EXPECT_TRUE(overlaid("新密码不能为空"));
        updated->setText("New-pass-2");
        ASSERT_TRUE(check(driver.tap(localized("Save"))));
        EXPECT_TRUE(overlaid("原密码错误"));
        EXPECT_TRUE(bodies(kReset).empty()) << older;
        current->setText(kPassword);
        auto& keychain = platform::Keychain::standard();
        // The remembered login starts with the old password, so finding the new one there later
        // proves that the save replaced it.
        keychain.setItem(OrvLoginViewController::kPreLoginUserPSWItem, "", kPassword);
        ASSERT_TRUE(driver.tap(localized("Save")).ok);
        settle();
        // Two plain strings in braces make a JSON array, not an object. The call carries the user
        // id and the new password, without the old one.
        EXPECT_EQ(bodies(kReset), (std::vector<json>{json{kUser, "New-pass-2"}}));
        EXPECT_EQ(UserDefault::sharedUser()->password(), "New-pass-2");
        // The next start's re-post of the remembered login carries the new password.
        EXPECT_EQ(keychain.item(OrvLoginViewController::kPreLoginUserPSWItem, ""), "New-pass-2");
        // The page is still there about half a second after the save and gone after another
        // second, so it closes on a delay and not at once.
        platform::RunLoop::main().runFor(0.5);
        settle();
        EXPECT_EQ(top(), page) << nameOf(top()) << "\n" << screen();
        advance(1.0);
        EXPECT_NE(top(), page);
        // The sign-on now takes the new password; no password reached a log line.
        EXPECT_FALSE(logHolds("New-pass-2"));
        EXPECT_FALSE(logHolds(kPassword));
    }
}

TEST_F(KibCardPagesTest, APasswordChangeSentFromTheCardFinishesItsKeychainUpdateAfterLeaving) {
    UserDefault::sharedUser()->setPassword(std::string(kPassword));
    auto* page = detail("Password", "");
    page->currentPasswordTextField()->setText(kPassword);
    page->updatePasswordTextField()->setText("New-pass-3");
    // The hold has to be in place before the save, or the answer would arrive while the page is
    // still open.
    gateway().gate().hold(kReset, json::array());
    ASSERT_TRUE(driver.tap(localized("Save")).ok);
    // Going back waits until the request has reached the gate, so the page is left with a call
    // that was really sent and not yet answered.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return gateway().gate().waiting() == 1; }, 20.0));
    ASSERT_TRUE(driver.back().ok);
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return top() != page; }, 20.0));
    // The page now on top is remembered, because a late closing by the finished change would take
    // this one off the stack.
    const auto* next = top();
    gateway().gate().release(kReset);
    advance(1.0);
    EXPECT_EQ(bodies(kReset), (std::vector<json>{json{kUser, "New-pass-3"}}));
    EXPECT_EQ(UserDefault::sharedUser()->password(), "New-pass-3");
    // The page that came next hears nothing of it and stays.
    EXPECT_FALSE(overlaid(localized("ModifiedSuccessfully")));
    EXPECT_EQ(top(), next);
}

// Takes the whole way to an upload in one step. The card stays on the stack below its editor, so a
// test can look at it again afterwards. Both pointers hold only while the stack keeps the pages.
class KibCardAvatarTest : public KibCardPagesTest {
  protected:
    // The own card, its editor, the avatar sheet and a picture from the album.
    void upload(const std::shared_ptr<const platform::Image>& picture) {
        ownCard = card(true);
        ASSERT_TRUE(check(driver.tap(localized("Edit"))));
        editor = topAs<KibEditCardViewController>();
        ASSERT_TRUE(editor);
        // Opening the card has already asked for the user, so from here on a recorded request can
        // only be a reload caused by the upload.
        gateway().recorder().clear();
        ASSERT_TRUE(check(driver.selectRow(editor->cardTable(), {0, 0})));
        ASSERT_TRUE(check(driver.answerAlert("从相册中选取")));
        auto* picker = dynamic_cast<platform::ImagePickerController*>(presented());
        ASSERT_TRUE(picker) << screen();
        EXPECT_TRUE(picker->allowsEditing());
        // The picker takes a file, so the picture is first written as one into the sandbox.
        const auto file = platform::Sandbox::current()->root() / "picked.jpg";
        ASSERT_TRUE(platform::FileManager::writeFile(
            file, *platform::ImageJPEGRepresentation(picture, 0.9)));
        ASSERT_TRUE(picker->pickImageFile(file.string()));
        advance(1.0);
    }
    KibCardViewController* ownCard = nullptr;
    KibEditCardViewController* editor = nullptr;
};

TEST_F(KibCardAvatarTest, APictureIsUploadedAs200SquareAndTheOwnCardReloadsOnce) {
    // This is the very address the upload gives back. The stored text therefore does not change,
    // and the card has to reload all the same.
    UserDefault::sharedUser()->setIconUrl(std::string("avatar/10001/middle_1.jpg"));
    // The source is wider than high, so the square below shows that the result does not depend on
    // its shape.
    upload(platform::Image::solid(platform::Color::redColor(), {640, 480}));
    const auto kept = demo().homeSite().avatar(kUser);
    ASSERT_TRUE(kept);
    // The bytes the site kept are decoded again, so the size is that of the picture which arrived.
    const auto sent = platform::Image::imageWithData(kept->bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(kept->contentType, "image/jpeg");
    EXPECT_EQ(sent->pixelSize().width, 200);
    EXPECT_EQ(sent->pixelSize().height, 200);
    EXPECT_EQ(UserDefault::sharedUser()->iconUrl(), "avatar/10001/middle_1.jpg");
    // The home site's first upload is version 1 of the demo's numbering.
    EXPECT_EQ(bodies(kGet).size(), 1u);
    // The own card shows the new avatar, as the demo's record now has it.
    EXPECT_EQ(ownCard->user()->iconUrl(),
              demo().site("homeSite")->address() + "/avatar/10001/middle_1.jpg");
}

// The home site answering what it should not, on a site of the test's own.
class KibCardAvatarReplyTest : public KibCardAvatarTest {
  protected:
    void addSites(demo::DemoServer& server) override {
        // The server owns the new site and this pointer only refers to it. The cast holds because
        // the site was made as a CannedSite in the same statement.
        canned = static_cast<gateway::test::CannedSite*>(
            &server.addSite(std::make_unique<gateway::test::CannedSite>("canned", "127.0.0.6")));
    }
    gateway::test::CannedSite* canned = nullptr;
};

TEST_F(KibCardAvatarReplyTest, AReplyWithoutANonEmptyMiddleKeepsTheOldAvatarAndItsPicture) {
    const std::string old = "avatar/10001/middle_0.jpg";
    // Pictures are cached under the full address, so the stored relative one is turned into it
    // first.
    const std::string oldAddress = Utility::iconUrlWithString(old);
    // In turn: no middle at all, an empty one, a number in place of text, an array in place of an
    // object, and a text that is no JSON.
    const std::pair<const char*, const char*> replies[] = {
        {R"({"code":0})", "application/json"},
        {R"({"middle":""})", "application/json"},
        {R"({"middle":7})", "application/json"},
        {"[]", "application/json"},
        {"ok", "text/plain"},
    };
    for (const auto& [body, type] : replies) {
        UserDefault::sharedUser()->setIconUrl(old);
        // A picture is put under the old address, so the check after the upload can tell whether
        // it was thrown away.
        platform::ImageCache::sharedImageCache().storeImage(
            platform::Image::solid(platform::Color::blueColor(), {4, 4}), oldAddress, false);
        // The home site's address points to the canned site for the upload only and is set back
        // after it, so the next round's card starts from the usual setting.
        platform::Settings::shared().set("homeSite.address",
                                         demo().addressSetting("canned.address"));
        canned->answer("/api/blog/api_update_avatar.php", {body, type});
        upload(platform::Image::solid(platform::Color::redColor(), {64, 48}));
        EXPECT_EQ(UserDefault::sharedUser()->iconUrl(), old) << body;
        platform::Settings::shared().set("homeSite.address",
                                         demo().addressSetting("homeSite.address"));
        EXPECT_TRUE(platform::ImageCache::sharedImageCache().imageFromMemoryCacheForKey(oldAddress))
            << body;
        // Either no overlay exists or it has been hidden; a progress message must not stay up
        // after a bad reply.
        EXPECT_FALSE(platform::StatusOverlay::current() &&
                     platform::StatusOverlay::current()->isShowing())
            << body;
        EXPECT_EQ(bodies(kGet).size(), 0u) << body;
        // Each round opens a card and an editor. They are popped down to the first page, with time
        // for each pop to finish, so the next round starts from the same stack.
        while (stack()->viewControllers().size() > 1) {
            stack()->popViewControllerAnimated(false);
            advance();
        }
    }
}

}  // namespace
}  // namespace people::test

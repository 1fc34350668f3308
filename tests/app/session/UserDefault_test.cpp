/*
 * Checks the stored user profile against a temporary sandbox. A setter writes to the defaults
 * store, or for the password to the keychain, and memory follows only when the store accepts the
 * value. Tests then call restart(), which drops the shared instances and loads the profile anew
 * from the same sandbox, to tell what was stored from what was merely in memory. Signing out,
 * per-user flags, values of the wrong kind and observers of the icon address are covered on the
 * same footing. Setting the sandbox must come before the first use of the shared user or the
 * store.
 */
#include "app/session/UserDefault.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"

using nlohmann::json;
using platform::PropertyValue;
using Text = UserDefault::Text;

namespace {

// Pairs a store key with pointers to its setter and getter, so that one loop can put each text
// field through the same checks.
struct TextField {
    const char* key;
    void (UserDefault::*set)(Text);
    const Text& (UserDefault::*get)() const;
};

// A new text field needs a row here to be covered by the storing and failure tests. The password
// has none, because it must not reach this store.
const TextField kTextFields[] = {
    {"UserDefaultUserName", &UserDefault::setUserName, &UserDefault::userName},
    {"UserDefaultUserId", &UserDefault::setUserId, &UserDefault::userId},
    {"UserDefaultChannelId", &UserDefault::setChannelId, &UserDefault::channelId},
    {"UserDefaultRealName", &UserDefault::setRealName, &UserDefault::realName},
    {"UserDefaultIconUrl", &UserDefault::setIconUrl, &UserDefault::iconUrl},
    {"UserDefaultOrganizationName", &UserDefault::setOrganizationName,
     &UserDefault::organizationName},
    {"UserDefaultPostName", &UserDefault::setPostName, &UserDefault::postName},
    {"UserDefaultEmail", &UserDefault::setEmail, &UserDefault::email},
    {"UserDefaultMobile", &UserDefault::setMobile, &UserDefault::mobile},
    {"UserDefaultIsOutter", &UserDefault::setIsOutter, &UserDefault::isOutter},
    {"UserDefaultDeviceToken", &UserDefault::setDeviceToken, &UserDefault::deviceToken},
};

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Sandbox::setCurrent(box); }
    // Drops the shared user and store, so that the next test does not inherit this one's values or
    // its simulated store failure.
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // A new process over the same sandbox.
    std::shared_ptr<UserDefault> restart() {
        // The sandbox is set again between the reset and sharedUser(), because the new user loads
        // its fields from the current sandbox when it is made. A pointer taken before stays valid
        // through its own ownership, but refers to the old object with its old memory.
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(box);
        return UserDefault::sharedUser();
    }
    platform::UserDefaults& store() { return platform::UserDefaults::standard(); }
    std::string defaultsFileText() {
        // Pending values must be written out first, or the file could lack a text that the store
        // already holds and a search for it would prove nothing.
        store().flush();
        std::ifstream in(box->userDefaultsFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Gives a value to each profile field, so that after a sign-out a field that was cleared can
    // be told from one that was never set.
    void signIn(UserDefault& user) {
        user.setUserId("u-1");
        user.setUserName("zhang");
        user.setPassword("s3cret!");
        user.setLoginDate(1700000000.5);
        user.setChannelId("ch-9");
        user.setDeviceToken("tok");
        user.setRealName("张三");
        user.setIconUrl("http://i/1.png");
        user.setOrganizationName("培训中心");
        user.setPostName("讲师");
        user.setEmail("zhang@example.cn");
        user.setMobile("13800000000");
        user.setIsOutter("true");
        user.setHideMenu(true);
        user.setUserCircles(json::parse(R"(["c1",2])"));
        user.setGender(1);
        user.setAccountType(2);
        user.setCompanyName("公司");
    }

    // The fixture owns the sandbox, so it outlives every restart() within a test, while each test
    // gets a new fixture and with it an empty sandbox.
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
};

TEST_F(UserDefaultTest, EveryTextFieldIsStoredUnderItsKeyAndLoadedAtStart) {
    for (const auto& field : kTextFields) {
        // Fetched anew on each pass, because restart() further down has replaced the shared user
        // of the pass before.
        auto user = UserDefault::sharedUser();
        ((*user).*field.set)(std::string("v-") + field.key);
        EXPECT_EQ(((*user).*field.get)(), std::string("v-") + field.key) << field.key;
        EXPECT_EQ(store().stringForKey(field.key), std::string("v-") + field.key);
        auto loaded = restart();
        EXPECT_EQ(((*loaded).*field.get)(), std::string("v-") + field.key) << field.key;
        ((*loaded).*field.set)(std::nullopt);
        EXPECT_FALSE(((*loaded).*field.get)()) << field.key;
        // Setting none removes the key instead of storing an empty value.
        EXPECT_FALSE(store().objectForKey(field.key)) << field.key;
    }
}

TEST_F(UserDefaultTest, DateFlagAndCirclesSurviveARestart) {
    auto user = UserDefault::sharedUser();
    EXPECT_FALSE(user->hideMenu());
    // A fraction of .25 is exact in binary, so the value can be compared for equality after the
    // round trip through the file.
    user->setLoginDate(1700000000.25);
    user->setHideMenu(true);
    user->setUserCircles(json::parse(R"(["c1",null,{"id":3}])"));
    // The store keeps no null, and memory holds what the store holds.
    EXPECT_EQ(user->userCircles(), json::parse(R"(["c1",{"id":3}])"));
    auto loaded = restart();
    EXPECT_EQ(loaded->loginDate(), 1700000000.25);
    EXPECT_TRUE(loaded->hideMenu());
    EXPECT_EQ(loaded->userCircles(), json::parse(R"(["c1",{"id":3}])"));
    loaded->setUserCircles(json::array());
    // An empty list is stored as such and stays distinct from the null that stands for no circles.
    EXPECT_EQ(restart()->userCircles(), json::array());
}

TEST_F(UserDefaultTest, TheOutsideFlagReadsAsThePlatformReadsAFlag) {
    // Only the text is stored; isOutsideUser() interprets it at each call. Unset and empty both
    // count as not outside.
    const struct {
        std::optional<std::string> stored;
        bool outside;
    } rows[] = {{std::nullopt, false}, {"1", true},   {"YES", true}, {"true", true},
                {"0", false},          {"no", false}, {"", false}};
    auto user = UserDefault::sharedUser();
    for (const auto& row : rows) {
        user->setIsOutter(row.stored);
        EXPECT_EQ(user->isOutsideUser(), row.outside) << row.stored.value_or("<unset>");
    }
}

TEST_F(UserDefaultTest, ThePasswordLivesInTheKeychainOnly) {
    UserDefault::sharedUser()->setPassword("s3cret!");
    EXPECT_EQ(platform::Keychain::standard().item(UserDefault::kPasswordItem, ""), "s3cret!");
    EXPECT_FALSE(store().objectForKey("UserDefaultPassword"));
    // Looks through the raw file as well, so the password would be found under whatever key it had
    // been written.
    EXPECT_EQ(defaultsFileText().find("s3cret!"), std::string::npos);
    EXPECT_EQ(restart()->password(), "s3cret!");
    UserDefault::sharedUser()->setPassword(std::nullopt);
    // Setting none deletes the keychain item, so a restart finds no password either.
    EXPECT_FALSE(platform::Keychain::standard().item(UserDefault::kPasswordItem, ""));
    EXPECT_FALSE(restart()->password());
}

TEST_F(UserDefaultTest, AFailedSynchronisationKeepsTheOldValueInMemory) {
    auto user = UserDefault::sharedUser();
    for (const auto& field : kTextFields) ((*user).*field.set)("old");
    user->setLoginDate(1.0);
    user->setUserCircles(json::array({"old"}));
    // Switched on only after the old values are stored; from here on each synchronisation reports
    // failure.
    store().setFailsSynchronizeForTesting(true);
    for (const auto& field : kTextFields) {
        ((*user).*field.set)("new");
        EXPECT_EQ(((*user).*field.get)(), "old") << field.key;
        ((*user).*field.set)(std::nullopt);
        // Removing a value follows the same rule as changing it: memory keeps the old one if the
        // store fails, so the two do not drift apart.
        EXPECT_EQ(((*user).*field.get)(), "old") << field.key;
    }
    user->setLoginDate(2.0);
    user->setHideMenu(true);
    user->setUserCircles(json::array({"new"}));
    EXPECT_EQ(user->loginDate(), 1.0);
    // The flag was never set in this test, so the old value that has to survive is the default,
    // false.
    EXPECT_FALSE(user->hideMenu());
    EXPECT_EQ(user->userCircles(), json::array({"old"}));
}

TEST_F(UserDefaultTest, ClearUserSignsOutButKeepsWhatTheDeviceKeeps) {
    auto user = UserDefault::sharedUser();
    signIn(*user);
    user->setTrain("class-7", true);
    ASSERT_TRUE(user->registerToParty());
    // Of these three keys the sign-out removes two and leaves TovraOpenId, as the checks at the
    // end show.
    store().setString("oid", "TovraOpenId");
    store().setString("x", "LatestLoginTovra");
    store().setString("y", "TovraResult");
    platform::Keychain::standard().setItem(UserDefault::kRefreshTokenItem, "", "refresh");
    ASSERT_TRUE(user->hasLogined());

    EXPECT_TRUE(user->clearUser());
    // Runs the same checks on the object that signed out and on one loaded afterwards, so a field
    // cleared only in memory or only in the store is caught.
    for (auto* u : {user.get(), restart().get()}) {
        EXPECT_FALSE(u->hasLogined());
        EXPECT_FALSE(u->userId());
        EXPECT_FALSE(u->userName());
        EXPECT_FALSE(u->realName());
        EXPECT_FALSE(u->iconUrl());
        EXPECT_FALSE(u->organizationName());
        EXPECT_FALSE(u->postName());
        EXPECT_FALSE(u->email());
        EXPECT_FALSE(u->mobile());
        EXPECT_FALSE(u->isOutter());
        EXPECT_FALSE(u->loginDate());
        EXPECT_TRUE(u->userCircles().is_null());
        EXPECT_FALSE(u->accountType());
        EXPECT_FALSE(u->companyName());
        EXPECT_EQ(u->password(), "s3cret!");
        EXPECT_EQ(u->channelId(), "ch-9");
        EXPECT_EQ(u->deviceToken(), "tok");
        EXPECT_TRUE(u->hideMenu());
        EXPECT_EQ(u->gender(), 1);
        // The flags are the user's: nobody's while nobody is signed in.
        EXPECT_FALSE(u->doesTrainExist("class-7"));
    }
    // Setting the same id again brings the class flag back, so the sign-out hid it and did not
    // delete it.
    UserDefault::sharedUser()->setUserId("u-1");
    EXPECT_TRUE(UserDefault::sharedUser()->doesTrainExist("class-7"));
    EXPECT_EQ(store().stringForKey("TovraOpenId"), "oid");
    EXPECT_FALSE(store().objectForKey("LatestLoginTovra"));
    EXPECT_FALSE(store().objectForKey("TovraResult"));
    // The registration key is the fixed prefix followed by the user id, here "u-1", and it
    // survives the sign-out.
    EXPECT_TRUE(store().boolForKey("partyRegisteru-1"));
    EXPECT_FALSE(platform::Keychain::standard().item(UserDefault::kRefreshTokenItem, ""));
}

TEST_F(UserDefaultTest, ClearUserLeavesNoIdentityInMemoryEvenWhenTheStoreFails) {
    auto user = UserDefault::sharedUser();
    signIn(*user);
    store().setFailsSynchronizeForTesting(true);
    // Unlike the setters, which keep the old value when the store fails, clearUser() empties
    // memory anyway and reports the failure through its result. Otherwise a failing store would
    // leave the user signed in.
    EXPECT_FALSE(user->clearUser());
    EXPECT_FALSE(user->hasLogined());
    EXPECT_FALSE(user->userId());
    EXPECT_FALSE(user->realName());
    EXPECT_EQ(user->password(), "s3cret!");
}

TEST_F(UserDefaultTest, HasLoginedNeedsBothIdAndNameAndItsSetterOnlyTouchesTheStore) {
    auto user = UserDefault::sharedUser();
    EXPECT_FALSE(user->hasLogined());
    user->setUserId("u");
    EXPECT_FALSE(user->hasLogined());
    user->setUserName("n");
    EXPECT_TRUE(user->hasLogined());
    // The setter removes id and name from the store but leaves memory alone, so this object still
    // counts as signed in while a restarted one does not.
    user->setHasLogined(false);
    EXPECT_TRUE(user->hasLogined());
    EXPECT_FALSE(store().objectForKey("UserDefaultUserId"));
    EXPECT_FALSE(store().objectForKey("UserDefaultUserName"));
    EXPECT_FALSE(restart()->hasLogined());
    // This is still the object from before the restart. It holds "u" and "n" in memory, and
    // setting true writes them back to the store, from where the next restart loads them.
    user->setHasLogined(true);
    EXPECT_EQ(store().stringForKey("UserDefaultUserId"), "u");
    EXPECT_TRUE(restart()->hasLogined());
}

TEST_F(UserDefaultTest, TrainFlagsAreTheTextExistUnderTheClassIdInTheirOwnDictionary) {
    auto user = UserDefault::sharedUser();
    store().setString("seed", "other");
    store().synchronize();
    // The whole store is compared, so clearing a flag that was never set may not even leave an
    // empty dictionary behind.
    auto before = store().dictionaryRepresentation();
    user->setTrain("never-set", false);
    EXPECT_EQ(store().dictionaryRepresentation(), before);
    EXPECT_FALSE(user->doesTrainExist("never-set"));

    // Nobody is signed in here, yet the flag is stored and found again as long as that stays so.
    user->setTrain("42", true);
    EXPECT_FALSE(store().objectForKey("42"));
    EXPECT_TRUE(restart()->doesTrainExist("42"));
    UserDefault::sharedUser()->setTrain("42", false);
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("42"));
    EXPECT_FALSE(store().objectForKey("42"));

    // Under a bare class id only the text "exist" counts as an old flag; an integer 1 does not.
    store().setInteger(1, "43");
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("43"));
}

TEST_F(UserDefaultTest, AClassIdNeverOverwritesAnotherKeyOfTheStore) {
    auto user = UserDefault::sharedUser();
    user->setUserId("u-1");
    store().setString("seed", "other");
    // Both ids equal keys already in the store. Setting and then clearing the flag would first
    // overwrite and then delete those values if flags were kept at the top level.
    for (const char* id : {"UserDefaultUserId", "other"}) {
        user->setTrain(id, true);
        user->setTrain(id, false);
    }
    // An empty class id must not create an entry under an empty key.
    user->setTrain("", true);
    EXPECT_EQ(store().stringForKey("UserDefaultUserId"), "u-1");
    EXPECT_EQ(store().stringForKey("other"), "seed");
    EXPECT_FALSE(store().objectForKey(""));
    EXPECT_FALSE(user->doesTrainExist("UserDefaultUserId"));
}

// Server class ids that name the app's own keys touch nothing of them; each user has flags of
// their own; a flag of the old form under the bare id is taken over once.
TEST_F(UserDefaultTest, KnownClassFlagsLiveApartPerUserAndTheOldFormIsTakenOver) {
    auto user = UserDefault::sharedUser();
    user->setUserId("u-1");
    user->setLoginDate(5.0);
    user->setUserCircles(json::array({"c1"}));
    store().setString("old", "LoginCookies");
    // These names belong to a date, a list and a text of the store, so a clash would damage values
    // of different kinds.
    for (const char* id : {"UserDefaultLoginDate", "UserDefaultCircles", "LoginCookies"}) {
        user->setTrain(id, true);
        EXPECT_TRUE(user->doesTrainExist(id)) << id;
        user->setTrain(id, false);
        EXPECT_FALSE(user->doesTrainExist(id)) << id;
    }
    auto again = restart();
    EXPECT_EQ(again->loginDate(), 5.0);
    EXPECT_EQ(again->userCircles(), json::array({"c1"}));
    EXPECT_EQ(store().stringForKey("LoginCookies"), "old");

    again->setTrain("c-1", true);
    // Changing the user id is enough to switch to another set of flags; going back to u-1 finds
    // its own again.
    again->setUserId("u-2");
    EXPECT_FALSE(again->doesTrainExist("c-1"));
    again->setUserId("u-1");
    EXPECT_TRUE(again->doesTrainExist("c-1"));

    store().setString("exist", "c-9");
    // This question also writes: it finds the old text under the bare id, moves it to the flags of
    // the current user and removes the old key. The answer after the restart therefore comes from
    // the new place.
    EXPECT_TRUE(again->doesTrainExist("c-9"));
    EXPECT_FALSE(store().objectForKey("c-9"));
    EXPECT_TRUE(restart()->doesTrainExist("c-9"));
}

TEST_F(UserDefaultTest, EachUserHasItsOwnRegistrationFlag) {
    auto user = UserDefault::sharedUser();
    // Without a user id there is no key to write to, so registering is refused; an empty id is
    // treated the same way.
    EXPECT_FALSE(user->registerToParty());
    EXPECT_FALSE(user->isRegisterToParty());
    user->setUserId("");
    EXPECT_FALSE(user->registerToParty());
    EXPECT_EQ(store().dictionaryRepresentation().size(), 1u);  // only the empty user id

    user->setUserId("first");
    EXPECT_FALSE(user->isRegisterToParty());
    EXPECT_TRUE(user->registerToParty());
    EXPECT_TRUE(user->isRegisterToParty());
    EXPECT_TRUE(store().boolForKey("partyRegisterfirst"));
    user->clearUser();
    user->setUserId("second");
    EXPECT_FALSE(user->isRegisterToParty());
    user->setUserId("first");
    // The last id set was "first", so the restarted user loads it and finds the flag from before
    // the sign-out and the change of user.
    EXPECT_TRUE(restart()->isRegisterToParty());
}

TEST_F(UserDefaultTest, GenderAccountTypeAndCompanyAreReadFromTheStoreEachTime) {
    auto user = UserDefault::sharedUser();
    EXPECT_FALSE(user->gender());
    // Written straight to the store, past the user object, which holds no copy of these three and
    // so sees the change without a restart. The text "7" is read as the number 7.
    store().setInteger(-1, "genderKey");
    store().setString("7", "accountTypeKey");
    store().setString("公司", "companyKey");
    EXPECT_EQ(user->gender(), -1);
    EXPECT_EQ(user->accountType(), 7);
    EXPECT_EQ(user->companyName(), "公司");
    user->setGender(std::nullopt);
    user->setCompanyName(std::nullopt);
    EXPECT_FALSE(store().objectForKey("genderKey"));
    EXPECT_FALSE(user->companyName());
}

TEST_F(UserDefaultTest, CurrentUserIsAKibUserOfTheProfile) {
    auto user = UserDefault::sharedUser();
    signIn(*user);
    auto current = user->currentUser();
    EXPECT_EQ(current->userId(), "u-1");
    // The name shown comes from the real name, while the user name becomes the login name.
    EXPECT_EQ(current->name(), "张三");
    EXPECT_EQ(current->loginName(), "zhang");
    EXPECT_EQ(current->iconUrl(), "http://i/1.png");
    EXPECT_EQ(current->postName(), "讲师");
    EXPECT_EQ(current->organizationName(), "培训中心");
    EXPECT_EQ(current->gender(), 1);
    EXPECT_EQ(current->accountType(), 2);
    // The company is not passed on: signIn() stored one, yet the field is null here. It has to be
    // read through companyName() of UserDefault.
    EXPECT_TRUE(current->companyName().is_null());
    EXPECT_EQ(current->email(), "zhang@example.cn");
    EXPECT_EQ(current->mobile(), "13800000000");
    user->clearUser();
    // Fields that are none become JSON null in the record, not empty texts.
    EXPECT_TRUE(user->currentUser()->userId().is_null());
    EXPECT_TRUE(user->currentUser()->mobile().is_null());
}

TEST_F(UserDefaultTest, TheContactComesFromARecordAndAnOlderProfileReadsWithoutIt) {
    // A profile an earlier build stored: no e-mail or mobile keys.
    store().setString("u-1", "UserDefaultUserId");
    store().setString("zhang", "UserDefaultUserName");
    store().setString("张三", "UserDefaultRealName");
    store().synchronize();
    // The restart is needed because the text fields are loaded when the user object is made;
    // values put into the store afterwards would not be seen.
    auto user = restart();
    EXPECT_TRUE(user->hasLogined());
    EXPECT_EQ(user->realName(), "张三");
    EXPECT_FALSE(user->email());
    EXPECT_TRUE(user->currentUser()->email().is_null());
    EXPECT_TRUE(user->currentUser()->mobile().is_null());

    user->setContactFrom(
        *makeModel<KibUser>({{"email", "zhang@example.cn"}, {"mobile", "13800000000"}}));
    EXPECT_EQ(restart()->currentUser()->email(), "zhang@example.cn");
    EXPECT_EQ(UserDefault::sharedUser()->mobile(), "13800000000");
    // A record without them leaves none.
    UserDefault::sharedUser()->setContactFrom(*makeModel<KibUser>({{"userId", "u-1"}}));
    // A contact missing from the record replaces the stored one with none, so an old address is
    // not kept beside a newer record.
    EXPECT_FALSE(UserDefault::sharedUser()->email());
    EXPECT_FALSE(restart()->mobile());
}

TEST_F(UserDefaultTest, StoredValuesOfTheWrongKindReadAsNone) {
    // A number can be read as text, so 5 becomes the id "5", but a list under the user name cannot
    // and gives none. With no name the user is not signed in, even though an id was found.
    store().setInteger(5, "UserDefaultUserId");
    store().setString("yesterday", "UserDefaultLoginDate");
    store().setString("not a list", "UserDefaultCircles");
    store().setString("YES", "UserDefaultHideMenu");
    store().setObject(PropertyValue(PropertyValue::List{}), "UserDefaultUserName");
    store().setObject(PropertyValue(PropertyValue::List{}), "genderKey");
    store().synchronize();
    auto user = restart();
    EXPECT_EQ(user->userId(), "5");
    EXPECT_FALSE(user->userName());
    EXPECT_FALSE(user->loginDate());
    EXPECT_TRUE(user->hideMenu());
    // A gender key that holds an unusable value reads as 0, which differs from the none given when
    // the key is absent.
    EXPECT_EQ(user->gender(), 0);
    EXPECT_FALSE(user->hasLogined());
}

TEST_F(UserDefaultTest, TheSharedProfileIsResetWithTheOtherSharedInstances) {
    auto first = UserDefault::sharedUser();
    EXPECT_EQ(first, UserDefault::sharedUser());
    first->setUserId("u");
    // Holding the first object keeps its address in use, so a different pointer really means a new
    // object.
    EXPECT_NE(restart(), first);
    EXPECT_EQ(UserDefault::sharedUser()->userId(), "u");
}

}  // namespace

TEST_F(UserDefaultTest, IconUrlObserversHearEachStoredValueAndTheLogout) {
    auto user = UserDefault::sharedUser();
    std::vector<Text> heard;
    // The observation lasts as long as this owner: once it is released, later changes are no
    // longer delivered.
    auto owner = std::make_shared<int>(0);
    user->iconUrlObservable().observe(
        owner, [&](const Text& now, const std::optional<Text>&) { heard.push_back(now); });
    user->setIconUrl("avatar/1/middle_1.jpg");
    user->setIconUrl("avatar/1/middle_1.jpg");
    user->setIconUrl("avatar/1/middle_2.jpg");
    user->clearUser();
    // The same address set twice is heard twice, since each successful store is announced without
    // comparing values. Signing out is heard as none, and there is no call for the value present
    // when observing began.
    EXPECT_EQ(heard, (std::vector<Text>{"avatar/1/middle_1.jpg", "avatar/1/middle_1.jpg",
                                        "avatar/1/middle_2.jpg", std::nullopt}));
    owner.reset();
    user->setIconUrl("avatar/1/middle_3.jpg");
    // With the owner gone the count stays at four, although the new address is still stored, as
    // the restart shows.
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(restart()->iconUrl(), "avatar/1/middle_3.jpg");
}

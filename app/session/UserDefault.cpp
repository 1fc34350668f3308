/*
 * Holds the signed-in user's details in memory, backed by the settings store, with the password in
 * the keychain. The constructor loads the cached fields; their setters write first and change
 * memory only once the save succeeds. Gender, account type, company name and the per-user flags
 * are not cached and go to the store on each call. currentUser() gathers the details into a model,
 * and clearUser() empties the store through the setters before it clears the fields in memory.
 */
#include "app/session/UserDefault.h"

#include <utility>

#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/PropertyValueJson.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TextReading.h"
#include "platform/foundation/UserDefaults.h"

namespace {

using platform::PropertyValue;
using Stored = std::optional<PropertyValue>;

// These spellings are what is already on users' devices: changing one makes the value saved under
// it unreachable.
constexpr std::string_view kUserName = "UserDefaultUserName";
constexpr std::string_view kUserId = "UserDefaultUserId";
constexpr std::string_view kChannelId = "UserDefaultChannelId";
constexpr std::string_view kRealName = "UserDefaultRealName";
constexpr std::string_view kIconUrl = "UserDefaultIconUrl";
constexpr std::string_view kOrganizationName = "UserDefaultOrganizationName";
constexpr std::string_view kPostName = "UserDefaultPostName";
constexpr std::string_view kEmail = "UserDefaultEmail";
constexpr std::string_view kMobile = "UserDefaultMobile";
constexpr std::string_view kIsOutter = "UserDefaultIsOutter";
constexpr std::string_view kDeviceToken = "UserDefaultDeviceToken";
constexpr std::string_view kLoginDate = "UserDefaultLoginDate";
constexpr std::string_view kHideMenu = "UserDefaultHideMenu";
constexpr std::string_view kCircles = "UserDefaultCircles";
constexpr std::string_view kGender = "genderKey";
constexpr std::string_view kAccountType = "accountTypeKey";
constexpr std::string_view kCompany = "companyKey";
// Unlike its neighbours this is a stored value, not a key; knownTrains() and doesTrainExist()
// compare against it.
constexpr std::string_view kTrainExists = "exist";
// The known-class flags: one dictionary per user (class id → "exist"), apart from every other key.
constexpr std::string_view kTrains = "UserDefaultTrains";
constexpr std::string_view kPartyRegister = "partyRegister";
// No setter here writes these keys; clearUser() removes them along with the user.
constexpr std::string_view kAccountModuleKeys[] = {"LatestLoginTovra", "TovraResult"};

platform::UserDefaults& store() {
    return platform::UserDefaults::standard();
}
platform::Keychain& keychain() {
    return platform::Keychain::standard();
}

// Writes a value under a key (none removes it) and synchronises; true when the store saved it.
bool save(std::string_view key, Stored value) {
    store().setObject(std::move(value), key);
    return store().synchronize();
}

// Only a missing value removes the key; an empty string is a value and is stored as such.
Stored storedText(const UserDefault::Text& text) {
    return text ? Stored(PropertyValue(*text)) : std::nullopt;
}

Stored storedInteger(std::optional<long long> value) {
    return value ? Stored(PropertyValue(*value)) : std::nullopt;
}

// The setter rule: write, synchronise, and take the value in memory only once it is saved.
template <class T>
void saveField(T& field, T value, std::string_view key, Stored stored) {
    // When synchronising fails, memory keeps the old value although the store object has already
    // been given the new one.
    if (save(key, std::move(stored))) field = std::move(value);
}

void saveText(UserDefault::Text& field, UserDefault::Text value, std::string_view key) {
    // The stored form is made in its own statement because value is moved in the next one, and the
    // order in which arguments are evaluated is not fixed.
    auto stored = storedText(value);
    saveField(field, std::move(value), key, std::move(stored));
}

// A missing key gives nullopt, so callers can tell it from a stored 0.
std::optional<long long> storedIntegerReading(std::string_view key) {
    auto value = store().objectForKey(key);
    if (!value) return std::nullopt;
    return value->integerReading();
}

// Passes the JSON through the store's own value type and back, so the result is what a later start
// would read. Null stays null, and a value the store cannot represent becomes null too.
nlohmann::json jsonList(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    auto stored = platform::PropertyValueJson::fromJson(value);
    return stored ? platform::PropertyValueJson::toJson(*stored) : nlohmann::json();
}

// Puts the user id in the key, so accounts on one device stay apart: id 42 gives partyRegister42.
std::string registrationKey(const std::string& userId) {
    return std::string(kPartyRegister) + userId;
}

}  // namespace

// Created on first use. After the registered reset the next call builds a new object from the
// store, while a caller still holding the old pointer keeps the old one, so fetch it afresh rather
// than keep it.
std::shared_ptr<UserDefault> UserDefault::sharedUser() {
    static std::shared_ptr<UserDefault> instance;
    if (!instance) {
        instance = std::make_shared<UserDefault>();
        platform::SharedInstances::registerReset("UserDefault", [] { instance.reset(); });
    }
    return instance;
}

// Reads the store once; later changes made to these keys by other code are not seen by this
// object. The keychain supplies the password, which is never written to the settings store here.
UserDefault::UserDefault()
    : userName_(store().stringForKey(kUserName)),
      password_(keychain().item(kPasswordItem, "")),
      userId_(store().stringForKey(kUserId)),
      channelId_(store().stringForKey(kChannelId)),
      realName_(store().stringForKey(kRealName)),
      iconUrl_(store().stringForKey(kIconUrl)),
      organizationName_(store().stringForKey(kOrganizationName)),
      postName_(store().stringForKey(kPostName)),
      email_(store().stringForKey(kEmail)),
      mobile_(store().stringForKey(kMobile)),
      isOutter_(store().stringForKey(kIsOutter)),
      deviceToken_(store().stringForKey(kDeviceToken)),
      loginDate_(store().dateForKey(kLoginDate)),
      hideMenu_(store().boolForKey(kHideMenu)) {
    // Without a stored value the member keeps its default.
    if (auto circles = store().objectForKey(kCircles)) {
        userCircles_ = platform::PropertyValueJson::toJson(*circles);
    }
}

void UserDefault::setUserName(Text value) {
    saveText(userName_, std::move(value), kUserName);
}
void UserDefault::setUserId(Text value) {
    saveText(userId_, std::move(value), kUserId);
}
void UserDefault::setChannelId(Text value) {
    saveText(channelId_, std::move(value), kChannelId);
}
void UserDefault::setRealName(Text value) {
    saveText(realName_, std::move(value), kRealName);
}
void UserDefault::setIconUrl(Text value) {
    // iconUrl_ is changed through set() instead of plain assignment, so saveField's rule is spelt
    // out here: save first, then update memory.
    if (save(kIconUrl, storedText(value))) iconUrl_.set(std::move(value));
}
void UserDefault::setOrganizationName(Text value) {
    saveText(organizationName_, std::move(value), kOrganizationName);
}
void UserDefault::setPostName(Text value) {
    saveText(postName_, std::move(value), kPostName);
}
void UserDefault::setEmail(Text value) {
    saveText(email_, std::move(value), kEmail);
}
void UserDefault::setMobile(Text value) {
    saveText(mobile_, std::move(value), kMobile);
}
// Goes through both setters, so a field for which the model has no text is removed from the store,
// not left at its old value. The two saves are independent, and one can succeed without the other.
void UserDefault::setContactFrom(const KibUser& user) {
    setEmail(platform::Json::text(user.email()));
    setMobile(platform::Json::text(user.mobile()));
}
void UserDefault::setIsOutter(Text value) {
    saveText(isOutter_, std::move(value), kIsOutter);
}
void UserDefault::setDeviceToken(Text value) {
    saveText(deviceToken_, std::move(value), kDeviceToken);
}

void UserDefault::setPassword(Text value) {
    // The keychain call reports its own success, so no synchronise is needed; memory follows only
    // when the call succeeded.
    bool saved = value ? keychain().setItem(kPasswordItem, "", *value)
                       : keychain().removeItem(kPasswordItem, "");
    if (saved) password_ = std::move(value);
}

void UserDefault::setLoginDate(std::optional<double> value) {
    Stored stored = value ? Stored(PropertyValue(PropertyValue::Date{*value})) : std::nullopt;
    saveField(loginDate_, value, kLoginDate, std::move(stored));
}

void UserDefault::setHideMenu(bool value) {
    saveField(hideMenu_, value, kHideMenu, PropertyValue(value));
}

void UserDefault::setUserCircles(nlohmann::json value) {
    // The store has no null: what it keeps (nulls left out) is what memory holds.
    auto kept = jsonList(value);
    // A null list is turned into no value, which removes the key.
    auto stored = kept.is_null() ? std::nullopt : platform::PropertyValueJson::fromJson(kept);
    saveField(userCircles_, std::move(kept), kCircles, std::move(stored));
}

// Read from the store each time, so the result does not depend on when this object was created.
std::optional<long long> UserDefault::gender() const {
    return storedIntegerReading(kGender);
}
void UserDefault::setGender(std::optional<long long> value) {
    save(kGender, storedInteger(value));
}
std::optional<long long> UserDefault::accountType() const {
    return storedIntegerReading(kAccountType);
}
void UserDefault::setAccountType(std::optional<long long> value) {
    save(kAccountType, storedInteger(value));
}
UserDefault::Text UserDefault::companyName() const {
    return store().stringForKey(kCompany);
}
void UserDefault::setCompanyName(Text value) {
    save(kCompany, storedText(value));
}

// The flag is kept as text and interpreted on reading; no text means an inside user.
bool UserDefault::isOutsideUser() const {
    return isOutter_ && platform::TextReading::boolValue(*isOutter_);
}

// Only presence counts: an empty string in either field still passes. The answer comes from
// memory, not from the store.
bool UserDefault::hasLogined() const {
    return userId_.has_value() && userName_.has_value();
}

// Writes the two identity keys from memory or removes them, and leaves the fields themselves
// alone. hasLogined() therefore answers as before until the fields are changed.
void UserDefault::setHasLogined(bool logined) {
    store().setObject(logined ? storedText(userId_) : std::nullopt, kUserId);
    store().setObject(logined ? storedText(userName_) : std::nullopt, kUserName);
    store().synchronize();
}

// One dictionary per user: id 42 gives UserDefaultTrains42. With no user id the bare prefix is the
// key.
std::string UserDefault::trainsKey() const {
    return std::string(kTrains) + userId_.value_or("");
}

// Const only towards the fields: a lookup may write the store when it finds an old flag. An empty
// class id just reads the dictionary.
platform::PropertyValue::Dictionary UserDefault::knownTrains(const std::string& classId) const {
    auto trains = store().dictionaryForKey(trainsKey()).value_or(PropertyValue::Dictionary{});
    // An earlier build kept the flag under the bare class id among the app's own keys: taken
    // over once, then gone from there.
    if (!classId.empty() && store().stringForKey(classId) == kTrainExists) {
        trains.insert_or_assign(classId, PropertyValue(std::string(kTrainExists)));
        store().setObject(PropertyValue(trains), trainsKey());
        store().removeObjectForKey(classId);
        store().synchronize();
    }
    return trains;
}

void UserDefault::setTrain(const std::string& classId, bool exist) {
    if (!classId.empty()) {
        // Reading through knownTrains() first moves an old flag out of its bare key. Otherwise the
        // erase below would miss it, and the next lookup would bring the class back.
        auto trains = knownTrains(classId);
        if (exist) {
            trains.insert_or_assign(classId, PropertyValue(std::string(kTrainExists)));
        } else {
            trains.erase(classId);
        }
        // An empty dictionary is not stored; its key is removed instead.
        store().setObject(trains.empty() ? Stored() : Stored(PropertyValue(trains)), trainsKey());
    }
    store().synchronize();
}

bool UserDefault::doesTrainExist(const std::string& classId) const {
    const auto trains = knownTrains(classId);
    auto it = trains.find(classId);
    // The value is checked as well as the key, so an entry holding something else does not count.
    return it != trains.end() && it->second.text() && *it->second.text() == kTrainExists;
}

// Returns false and writes nothing without a user id. True means the flag was set, not that
// synchronising succeeded. clearUser() leaves the flag, so it is found again when the same user
// returns.
bool UserDefault::registerToParty() {
    if (!userId_ || userId_->empty()) return false;
    store().setBool(true, registrationKey(*userId_));
    store().synchronize();
    return true;
}

bool UserDefault::isRegisterToParty() const {
    if (!userId_ || userId_->empty()) return false;
    return store().boolForKey(registrationKey(*userId_));
}

// A new snapshot on each call, which later setters do not change. Missing values become JSON null,
// so every key is present, and the password is not part of it.
std::shared_ptr<KibUser> UserDefault::currentUser() const {
    auto text = [](const Text& t) { return t ? nlohmann::json(*t) : nlohmann::json(); };
    auto number = [](std::optional<long long> n) {
        return n ? nlohmann::json(*n) : nlohmann::json();
    };
    return makeModel<KibUser>({{"userId", text(userId_)},
                               {"name", text(realName_)},
                               {"loginName", text(userName_)},
                               {"iconUrl", text(iconUrl_.get())},
                               {"postName", text(postName_)},
                               {"organizationName", text(organizationName_)},
                               {"email", text(email_)},
                               {"mobile", text(mobile_)},
                               {"gender", number(gender())},
                               {"accountType", number(accountType())}});
}

// Works in two passes: the setters remove the stored values, then the fields are reset directly,
// because a setter whose save failed leaves its field as it was.
bool UserDefault::clearUser() {
    setLoginDate(std::nullopt);
    setUserId(std::nullopt);
    setUserName(std::nullopt);
    setPostName(std::nullopt);
    setOrganizationName(std::nullopt);
    setRealName(std::nullopt);
    setHasLogined(false);
    setIconUrl(std::nullopt);
    setIsOutter(std::nullopt);
    setUserCircles(nullptr);
    setAccountType(std::nullopt);
    setCompanyName(std::nullopt);
    setEmail(std::nullopt);
    setMobile(std::nullopt);
    for (auto key : kAccountModuleKeys) store().removeObjectForKey(key);
    bool tokenGone = keychain().removeItem(kRefreshTokenItem, "");
    // Saves the direct removals above and supplies the store's half of the result; failures inside
    // the earlier setters are not reported separately.
    bool saved = store().synchronize();
    // Whatever the store managed, the signed-out identity must not linger in memory.
    loginDate_.reset();
    userId_.reset();
    userName_.reset();
    postName_.reset();
    organizationName_.reset();
    realName_.reset();
    email_.reset();
    mobile_.reset();
    // Skipped when the setter above has already cleared the value, so set() is not called a second
    // time for nothing.
    if (iconUrl_.get()) iconUrl_.set(std::nullopt);
    isOutter_.reset();
    userCircles_ = nullptr;
    // False tells the caller that the last save or the token's removal failed; the fields above
    // have been cleared either way.
    return saved && tokenGone;
}

#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Observable.h"
#include "platform/foundation/PropertyValue.h"

class KibUser;

// The signed-in user's profile as the whole app reads it. Each field mirrors a value of the
// user-defaults store under a fixed key, so the profile outlives the process; the password is
// kept in the keychain instead. A setter writes the store, synchronises it, and takes the new
// value in memory only when the store reports it saved.
class UserDefault {
  public:
    // Keychain items (service name; the account is left empty).
    static constexpr std::string_view kPasswordItem = "UserDefaultPassword";
    static constexpr std::string_view kRefreshTokenItem = "TovraRefreshToken";

    // The shared profile, loaded from the store on first use; SharedInstances::resetAll() drops
    // it, so the next use loads again as after a restart.
    static std::shared_ptr<UserDefault> sharedUser();

    UserDefault();

    using Text = std::optional<std::string>;

    const Text& userName() const { return userName_; }
    void setUserName(Text value);
    const Text& password() const { return password_; }
    void setPassword(Text value);
    const Text& userId() const { return userId_; }
    void setUserId(Text value);
    const Text& channelId() const { return channelId_; }
    void setChannelId(Text value);
    const Text& realName() const { return realName_; }
    void setRealName(Text value);
    const Text& iconUrl() const { return iconUrl_.get(); }
    // Observers hear every value the store took, the same one again included.
    void setIconUrl(Text value);
    platform::Observable<Text>& iconUrlObservable() { return iconUrl_; }
    const Text& organizationName() const { return organizationName_; }
    void setOrganizationName(Text value);
    const Text& postName() const { return postName_; }
    void setPostName(Text value);
    // The account's e-mail address and mobile number, as the user's latest record gave them (a
    // profile stored before they were kept reads none).
    const Text& email() const { return email_; }
    void setEmail(Text value);
    const Text& mobile() const { return mobile_; }
    void setMobile(Text value);
    // Keeps the e-mail address and mobile number of a record of the signed-in user just arrived.
    void setContactFrom(const KibUser& user);
    // A text holding a boolean reading: true for a user outside the organisation.
    const Text& isOutter() const { return isOutter_; }
    void setIsOutter(Text value);
    // isOutter read as the platform reads a flag; false when unset.
    bool isOutsideUser() const;
    const Text& deviceToken() const { return deviceToken_; }
    void setDeviceToken(Text value);
    // Seconds since 1970.
    const std::optional<double>& loginDate() const { return loginDate_; }
    void setLoginDate(std::optional<double> value);
    bool hideMenu() const { return hideMenu_; }
    void setHideMenu(bool value);
    // The ids of the user's circles, as the server listed them (null = none).
    const nlohmann::json& userCircles() const { return userCircles_; }
    void setUserCircles(nlohmann::json value);

    // Read from the store on every access, so a value written by any code path is seen at once.
    std::optional<long long> gender() const;
    void setGender(std::optional<long long> value);
    std::optional<long long> accountType() const;
    void setAccountType(std::optional<long long> value);
    Text companyName() const;
    void setCompanyName(Text value);

    // True when both the user id and the user name are set.
    bool hasLogined() const;
    // True writes the current user id and name under their keys, false removes both keys (the
    // fields keep their values); either way the store is synchronised.
    void setHasLogined(bool logined);

    // Membership flag of a training class: "exist" under the class id in the signed-in user's
    // own dictionary ("UserDefaultTrains" followed by the user id; the empty id while nobody is
    // signed in), so a class id can never touch another key of the store. A flag an earlier
    // build kept under the bare class id is taken over at its first use.
    void setTrain(const std::string& classId, bool exist);
    bool doesTrainExist(const std::string& classId) const;

    // The registration flag of the signed-in user; false without a user id.
    bool registerToParty();
    bool isRegisterToParty() const;

    std::shared_ptr<KibUser> currentUser() const;

    // Posted by the logout just before the profile is cleared, while the user's id is known.
    static constexpr const char* kWillSignOutNotification = "KibUserWillSignOut";
    // Logout: clears the profile but keeps the password, channel id, device token, hideMenu,
    // gender, open id and the per-class and registration flags. The cleared fields are empty in
    // memory afterwards even when the store fails to save; false reports that failure.
    bool clearUser();

  private:
    std::string trainsKey() const;
    // The user's flags, with the old form of `classId` taken over first.
    platform::PropertyValue::Dictionary knownTrains(const std::string& classId) const;

    Text userName_;
    Text password_;
    Text userId_;
    Text channelId_;
    Text realName_;
    platform::Observable<Text> iconUrl_;
    Text organizationName_;
    Text postName_;
    Text email_;
    Text mobile_;
    Text isOutter_;
    Text deviceToken_;
    std::optional<double> loginDate_;
    bool hideMenu_ = false;
    nlohmann::json userCircles_;
};

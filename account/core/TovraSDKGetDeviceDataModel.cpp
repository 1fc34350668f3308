/*
 * Has TovraUtil fill an empty object with a fixed set of parameters and returns it as text; no
 * value is worked out or kept here.
 */
#include "account/core/TovraSDKGetDeviceDataModel.h"

#include "account/core/TovraUtil.h"

std::string TovraSDKGetDeviceDataModel::getDeviceData() const {
    TovraUtil::Json data = TovraUtil::Json::object();
    TovraUtil::paramDic(
        data, {"imsi", "imei", "macAddress", "phoneModels", "sysVersion", "networkType",
               "mobileModel", "timeStamp", "system", "sdkVersion", "onlineType", "mobileBrand",
               "userIp", "deviceId", "appVersion", "userAgent", "operatorType"});
    return TovraUtil::dictionaryToJson(data);
}

/*
 * Provokes refusals in three ciphers and compares the captured log with an exact list of levels
 * and messages. The calls run in the same order as the expected lines, so moving one means moving
 * its line too. Afterwards the captured texts are searched for the key.
 */
#include <gtest/gtest.h>

#include "app/session/cipher/Base64codeFunc.h"
#include "app/session/cipher/BlowfishCryptor.h"
#include "app/session/cipher/FclBlowfish.h"
#include "platform/foundation/CaptureLogSink.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"

namespace {

class CipherLogTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Logger::shared().addSink(capture); }
    void TearDown() override { platform::SharedInstances::resetAll(); }
    // Created with the fixture object, so the sink exists before SetUp registers it, and the test
    // can still read it afterwards.
    std::shared_ptr<platform::CaptureLogSink> capture =
        std::make_shared<platform::CaptureLogSink>();
};

}  // namespace

TEST_F(CipherLogTest, RefusalsSayWhyAndNeverShowAKey) {
    const std::string key = "SecretKey7";
    BlowfishCryptor cryptor;
    cryptor.setKey(key);
    cryptor.setKey("");
    cryptor.encryptString("", key, 0);
    cryptor.decryptString("", key, 0);

    FclBlowfish fish;
    fish.prepare();
    // Ten characters plus fifty make 60 bytes, over the limit of 56. The long key still contains
    // the short one, so the search at the end would find it too.
    fish.setKey(key + std::string(50, 'x'));
    fish.prepare();
    fish.setKey(key);
    // This key is accepted and logs nothing, which lets the next call get as far as the missing
    // IV.
    fish.prepare();
    fish.encrypt("text", FclBlowfish::CBC, FclBlowfish::PadWithZero);

    platform::Settings::shared().clear();
    Base64codeFunc::base64StringFromText("text");

    // Comparing the whole vector also catches additional or repeated lines.
    EXPECT_EQ(capture->lines(),
              (std::vector<platform::CaptureLogSink::Line>{
                  {platform::kLogFlagWarning, "秘钥不能为空"},
                  {platform::kLogFlagWarning, "不能加密空字符"},
                  {platform::kLogFlagWarning, "不能解密空字符"},
                  {platform::kLogFlagWarning, "Have you set the key ?"},
                  {platform::kLogFlagWarning, "Key shouldn't larger than 56 bytes (448 bits)"},
                  {platform::kLogFlagWarning, "You have to set an IV for use of CBC mode"},
                  {platform::kLogFlagError, "cipher.textKey is not set"},
              }));
    for (const auto& text : capture->texts()) EXPECT_EQ(text.find(key), std::string::npos);
}

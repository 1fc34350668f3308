// The emoji table, its reader and the emoji text: cooking, labels, and text views read back.
#include <gtest/gtest.h>

#include "app/composer/emoji/JixXMLParser.h"
#include "app/composer/emoji/RuvEmoji.h"
#include "app/composer/emoji/RuvEmojiCooker.h"
#include "app/composer/emoji/RuvTextAttachment.h"
#include "app/composer/emoji/UILabel_RendeEmojiString.h"
#include "app/composer/emoji/UITextView_EmojiParser.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TextView.h"
#include "tests/app/composer/support/EmojiTableFixture.h"
#include "tests/app/support/LogCapture.h"

namespace {

using Entries = std::vector<JixEmojiEntry>;

// Each test puts an emoji table on disk and reads it through list(), map() or cook(). The table
// must be written before the first of these calls, because the first read is kept and shared by
// the later ones.
class JixEmojiTableTest : public composer_test::EmojiTableFixture {
  protected:
    // The list is copied out before the temporary reader is gone. The pointer is followed
    // unchecked, so the reader must hand out an empty list, not null, when there is no table.
    static Entries list() { return *JixXMLParser().getOutputArray(); }
    static JixXMLParser::EmojiMap map() { return *JixXMLParser().getOutputDic(); }

    // The text's pieces: plain characters, and "[code]" per emoji attachment.
    static std::string shape(const platform::AttributedString& text) {
        // Run ranges count UTF-16 units while the string is UTF-8, hence the substring through
        // Utf16. A run with no attachment, or with one that is not a RuvTextAttachment, fails the
        // cast and is printed as text.
        std::string out;
        for (const auto& run : text.runs()) {
            auto emoji = std::dynamic_pointer_cast<RuvTextAttachment>(run.attributes.attachment);
            out += emoji ? "[" + emoji->emoji()->code() + "]"
                         : platform::Utf16::substring(text.string(), run.range.location,
                                                      run.range.length);
        }
        return out;
    }
    static platform::AttributedString cook(const std::string& text) {
        return RuvEmojiCooker::sharedInstence()->cookEmojiPlainString(text);
    }
};

TEST_F(JixEmojiTableTest, ReadsCodesAndPicturesByPositionInFileOrder) {
    // Codes come from the string-array and pictures from the array, joined by index. The line
    // breaks and tabs around A1 and c must be trimmed, and the fourth picture, extra, has no code
    // at index 3 and is dropped.
    writeTableText(R"(<?xml version="1.0" encoding="utf-8"?>
<resources>
  <string-array name="ignored">
    <item>
        A1
    </item>
    <item>B1</item>
    <item>C1</item>
  </string-array>
  <array>
    <item>a</item><item>b</item>
    <item>	c
    </item>
    <item>extra</item>
  </array>
</resources>)");
    EXPECT_EQ(list(), (Entries{{"A1", "a"}, {"B1", "b"}, {"C1", "c"}}));
    EXPECT_EQ(map(), (JixXMLParser::EmojiMap{{"A1", "a"}, {"B1", "b"}, {"C1", "c"}}));
}

TEST_F(JixEmojiTableTest, TheTableIsReadOncePerProcessAndShared) {
    writeTable({"/a"}, {"a"});
    JixXMLParser first;
    const auto list = first.getOutputArray();
    // Changed on disk, the table is not read again: every reader gets the very same list.
    writeTable({"/b"}, {"b"});
    JixXMLParser second;
    // Both getters return pointers, so this compares identity and not content. The check on *list
    // below then shows that the shared list was not refilled in place with /b.
    EXPECT_EQ(second.getOutputArray(), list);
    EXPECT_EQ(second.getOutputDic(), first.getOutputDic());
    EXPECT_EQ(*list, (Entries{{"/a", "a"}}));
}

TEST_F(JixEmojiTableTest, AMissingTableGivesNoEmojiAndALogLine) {
    LogCapture log;
    EXPECT_TRUE(list().empty());
    EXPECT_EQ(log.lines(), (std::vector<LogCapture::Line>{LogCapture::error(
                               "the emoji table arrays.xml is missing: no emoji")}));
    EXPECT_EQ(shape(cook("x/ay")), "x/ay");
}

TEST_F(JixEmojiTableTest, AMalformedTableKeepsTheEntriesReadBeforeTheFault) {
    LogCapture log;
    writeTableText(
        "<r><string-array><item>/a</item><item>/b</item><item>/c</item></string-array>"
        "<array><item>a</item><item>b</item><item>c</oops></array></r>");
    // The third picture is closed by the wrong tag and does not count, leaving three codes against
    // two pictures. /c is dropped, and the second log line counts 3 - 2 = 1.
    EXPECT_EQ(list(), (Entries{{"/a", "a"}, {"/b", "b"}}));
    const auto texts = log.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].starts_with("the emoji table arrays.xml is malformed at line 1"))
        << texts[0];
    EXPECT_EQ(texts[1], "the emoji table has 1 codes without a picture; they are no emoji");
}

TEST_F(JixEmojiTableTest, CookingShowsEachCodeAsOneAttachment) {
    writeTable({"/A", "/B", "/B2"}, {"a", "b", "b2"});
    const auto cooked = cook("x/Ay");
    EXPECT_EQ(shape(cooked), "x[/A]y");
    // Three units: x, one for the whole attachment, y. That makes the attachment the second run,
    // index 1.
    ASSERT_EQ(cooked.length(), 3u);
    const auto attachment =
        std::dynamic_pointer_cast<RuvTextAttachment>(cooked.runs()[1].attributes.attachment);
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->emoji()->url(), "a");
    EXPECT_EQ(attachment->image(), platform::Image::imageNamed("a"));
    // cook is given no height, so the picture gets 24. The shift of -5 sits in the attachment's
    // bounds, and the plain x beside it keeps a baseline offset of 0.
    EXPECT_EQ(attachment->bounds(), (platform::Rect{0, -5, 24, 24}));
    EXPECT_EQ(cooked.attributesAtIndex(0).baselineOffset, 0);

    struct Case {
        std::string text, shape;
    };
    // 中 takes three bytes but one UTF-16 unit, 😀 four bytes and two units, so mixing up the two
    // counts would cut the text in the wrong place. /C is not in the table and a lone slash is no
    // code: both stay plain text.
    for (const auto& c : std::vector<Case>{
             {"/A/B", "[/A][/B]"},
             // A code that begins another: the longer one wins.
             {"/B2/B", "[/B2][/B]"},
             {"中/A😀/B", "中[/A]😀[/B]"},
             {"/C /", "/C /"},
             {"", ""},
         }) {
        EXPECT_EQ(shape(cook(c.text)), c.shape) << c.text;
    }
    EXPECT_EQ(RuvEmojiCooker::sharedInstence()->cookEmojiPlainString(std::nullopt).length(), 0u);
}

TEST_F(JixEmojiTableTest, ATableOfOneCodeOrNoneWorks) {
    writeTable({"/A"}, {"a"});
    EXPECT_EQ(shape(cook("/A/A x")), "[/A][/A] x");
    // The one-code table has already been read and is kept, so without this reset the empty table
    // would not be seen. The resource root is set again before the next read.
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(box->root());
    writeTable({}, {});
    EXPECT_EQ(shape(cook("/A x")), "/A x");
}

TEST_F(JixEmojiTableTest, AnAttachmentOfAGivenHeightIsASquareOfIt) {
    platform::Image::registerNamedImage("a", {24, 24});
    auto attachment = platform::make<RuvTextAttachment>();
    const auto text = attachment->attributedStringWithEmoji(RuvEmoji::emojiWithUrl("a", "/A"), 16);
    // Only width and height follow the given 16; the shift of -5 is the same as at height 24.
    EXPECT_EQ(attachment->bounds(), (platform::Rect{0, -5, 16, 16}));
    EXPECT_EQ(text.runs().at(0).attributes.attachment, attachment);
    EXPECT_EQ(RuvEmoji::emojiWithUrl("a", "/A")->description(), "url:a\ncode:/A");
}

TEST_F(JixEmojiTableTest, LabelsShowCodesAsPictures) {
    writeTable({"/A"}, {"a"});
    platform::Label label;
    label.setText("old");
    UILabel_RendeEmojiString::renderString(label, "x/A");
    ASSERT_TRUE(label.attributedText());
    EXPECT_EQ(shape(*label.attributedText()), "x[/A]");
    // On screen the emoji reads as its picture's name.
    EXPECT_EQ(platform::ScreenText::lineOf(label), "\"x[a]\"");
}

TEST_F(JixEmojiTableTest, ATextViewGivesItsCodesBackAndDeletesAWholeCode) {
    writeTable({"/A", "/BB"}, {"a", "b"});
    platform::TextView view;
    struct Case {
        std::string text, full, deleted;
    };
    for (const auto& c : std::vector<Case>{
             {"x/Ay", "x/Ay", "x/A"},
             {"x/A", "x/A", "x"},
             {"x/A/BB", "x/A/BB", "x/A"},
             {"xy", "xy", "x"},
             // The last character is never half of a pair.
             {"x😀", "x😀", "x"},
             {"", "", ""},
         }) {
        SCOPED_TRACE(c.text);
        view.setAttributedText(cook(c.text));
        EXPECT_EQ(UITextView_EmojiParser::fullText(view), c.full);
        // deleteText gives the full text less its last character, and an attachment is one
        // character: x/A/BB loses all of /BB in one go and comes back as x/A.
        EXPECT_EQ(UITextView_EmojiParser::deleteText(view), c.deleted);
    }
    EXPECT_EQ(UITextView_EmojiParser::fullText(view), "");
    // A picture that is no emoji has no code to give back.
    platform::AttributedString foreign("x");
    // A plain TextAttachment is not a RuvTextAttachment, so its one unit must vanish from the full
    // text and not come out as a placeholder character.
    foreign.appendAttributedString(platform::TextAttachment::attributedStringWithAttachment(
        platform::make<platform::TextAttachment>()));
    view.setAttributedText(foreign);
    EXPECT_EQ(UITextView_EmojiParser::fullText(view), "x");
    // The view itself is left as it was.
    view.setAttributedText(cook("x/A"));
    (void)UITextView_EmojiParser::deleteText(view);
    EXPECT_EQ(shape(*view.attributedText()), "x[/A]");
}

}  // namespace

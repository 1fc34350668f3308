/*
 * Shows a text in a label, with the shared cooker turning its emoji codes into pictures.
 */
#include "app/composer/emoji/UILabel_RendeEmojiString.h"

#include "app/composer/emoji/RuvEmojiCooker.h"

void UILabel_RendeEmojiString::renderString(platform::Label& label, const std::string& text) {
    label.setText("");
    label.setAttributedText(RuvEmojiCooker::sharedInstence()->cookEmojiPlainString(text));
}

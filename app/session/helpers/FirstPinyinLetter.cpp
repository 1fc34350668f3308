/*
 * Looks a UTF-16 unit up in a letter table starting at kFirstPinyinCodePoint; units outside it
 * return their low byte.
 */
#include "app/session/helpers/FirstPinyinLetter.h"

#include <cstdint>

signed char firstPinyinLetter(char16_t unit) {
    const std::size_t index = static_cast<std::size_t>(unit) - kFirstPinyinCodePoint;
    if (unit >= kFirstPinyinCodePoint && index < kPinyinTableSize) {
        return static_cast<signed char>(kFirstPinyinLetters[index]);
    }
    return static_cast<signed char>(static_cast<std::uint8_t>(unit & 0xFF));
}

#pragma once
// The characters a nickname may use, checked by the game before it proposes a name and by the
// server before it accepts one.
#include <string_view>

namespace protocol {

// Latin letters, digits, space, underscore, full stop, Western and Central European accented
// letters, Russian and Ukrainian Cyrillic letters (UTF-8).
extern const std::string_view kGoodCharsStr;

// True when every character of the UTF-8 text is one of kGoodCharsStr (an empty text passes);
// false for text that is not valid UTF-8.
bool NickNameValidation(std::string_view utf8);

// The number of code points of valid UTF-8 text.
size_t CodePointCount(std::string_view utf8);

}  // namespace protocol

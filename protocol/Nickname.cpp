#include "protocol/Nickname.h"

#include <string>

#include "protocol/Form.h"

namespace protocol {

const std::string_view kGoodCharsStr =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz _."
    "ÄäÖöÜüßÀàÂâÆæÇçÉéÈèÊêËëÎîÏïÔôŒœÙùÛûÜüŸÿÌìÍíÒòÚúÁáÑñÃãÕõĄąĆćĘęŁłŃńÓóŚśŹźŻż"
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюяҐґЄєЇїІі";

namespace {

// The byte length of the UTF-8 sequence led by `lead` (valid text assumed).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    return 4;
}

}  // namespace

bool NickNameValidation(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return false;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        const std::string_view ch = utf8.substr(i, n);
        // Every character of the set is a whole sequence in it, so a substring match is a match.
        bool found = false;
        for (size_t at = kGoodCharsStr.find(ch); at != std::string_view::npos;
             at = kGoodCharsStr.find(ch, at + 1)) {
            // A match must start on a character boundary of the set.
            if ((static_cast<unsigned char>(kGoodCharsStr[at]) & 0xC0) != 0x80) {
                found = true;
                break;
            }
        }
        if (!found) return false;
        i += n;
    }
    return true;
}

size_t CodePointCount(std::string_view utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace protocol

#include "protocol/Form.h"

#include <optional>

namespace protocol {
namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one name or value; nullopt on a broken escape, with its offset in `where`.
std::optional<std::string> Decode(std::string_view text, size_t& where) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            const int hi = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
            const int lo = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                where = i;
                return std::nullopt;
            }
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsFieldName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string EncodeForm(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += PercentEncode(name);
        out += '=';
        out += PercentEncode(value);
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

FormResult ParseForm(std::string_view body, const FormLimits& limits) {
    FormResult result;
    auto fail = [&result](std::string message) {
        result.fields.clear();
        result.error = std::move(message);
        return result;
    };
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string_view::npos) end = body.size();
        const std::string_view pair = body.substr(start, end - start);
        if (!pair.empty()) {
            if (result.fields.size() >= limits.max_fields)
                return fail("more than " + std::to_string(limits.max_fields) + " fields");
            const size_t eq = pair.find('=');
            const std::string_view raw_name = pair.substr(0, eq);
            const std::string_view raw_value =
                eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
            size_t where = 0;
            auto name = Decode(raw_name, where);
            if (!name)
                return fail("bad percent escape in a field name at byte " + std::to_string(start + where));
            if (name->size() > limits.max_name_bytes)
                return fail("a field name longer than " + std::to_string(limits.max_name_bytes) + " bytes");
            if (!IsFieldName(*name)) return fail("field name is empty or not [a-z0-9_]");
            if (raw_value.size() > limits.max_value_bytes * 3)
                return fail("field '" + *name + "' longer than " + std::to_string(limits.max_value_bytes) +
                            " bytes");
            auto value = Decode(raw_value, where);
            if (!value)
                return fail("bad percent escape in field '" + *name + "' at byte " +
                            std::to_string(start + (eq == std::string_view::npos ? 0 : eq + 1) + where));
            if (value->size() > limits.max_value_bytes)
                return fail("field '" + *name + "' longer than " + std::to_string(limits.max_value_bytes) +
                            " bytes");
            if (value->find('\0') != std::string::npos) return fail("NUL byte in field '" + *name + "'");
            if (!IsValidUtf8(*value)) return fail("invalid UTF-8 in field '" + *name + "'");
            if (!result.fields.emplace(std::move(*name), std::move(*value)).second)
                return fail("field '" + std::string(raw_name) + "' given twice");
        }
        if (end == body.size()) break;
        start = end + 1;
    }
    return result;
}

}  // namespace protocol

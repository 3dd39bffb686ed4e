#include "util/Utf8Spans.h"

#include <utility>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed sequence at the start of the bytes and its code point, by the
// table of well-formed byte sequences of the Unicode standard (no overlong forms, no surrogates,
// nothing above U+10FFFF); a length of 0 when none starts there.
std::pair<size_t, char32_t> SequenceAt(std::string_view bytes)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return { 1, lead };
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF; // the range of the second byte
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return { 0, 0 };
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return { 0, 0 };
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return { 0, 0 };
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return { length, code };
}

} // namespace

std::vector<Utf8Char> ReadUtf8(std::string_view bytes)
{
    std::vector<Utf8Char> text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const auto [length, code] = SequenceAt(bytes.substr(at));
        if (length == 0) {
            text.push_back({ kReplacement, at, at + 1 });
            ++at;
        } else {
            text.push_back({ code, at, at + length });
            at += length;
        }
    }
    return text;
}

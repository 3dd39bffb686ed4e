// Bytes read as UTF-8, each character with the bytes it stands for, so that a text shown for bytes
// that are not all UTF-8 (a file name) can be mapped back to those very bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// One character of the text: its code point and the bytes [begin, end) it was read from.
struct Utf8Char {
    char32_t code;
    size_t begin;
    size_t end;
};

// Every well-formed UTF-8 sequence is its code point (a leading byte order mark too); every byte
// that starts none is U+FFFD on its own.
std::vector<Utf8Char> ReadUtf8(std::string_view bytes);

/*
 * Rebuilds a file name from an edit of its shown text. Both are read as UTF-8 characters with
 * their byte spans. The longest common start and then the longest common end of what remains are
 * found by code point. Their bytes come from the original name; only the part between comes from
 * the edited text.
 */
#include "util/EditedName.h"

#include "util/Utf8Spans.h"

#include <algorithm>
#include <vector>

std::string EditedName(std::string_view name, std::string_view editedText)
{
    const std::vector<Utf8Char> shown = ReadUtf8(name);
    const std::vector<Utf8Char> edited = ReadUtf8(editedText);
    const auto same = [](const Utf8Char& a, const Utf8Char& b) { return a.code == b.code; };
    const size_t kept = static_cast<size_t>(
        std::mismatch(shown.begin(), shown.end(), edited.begin(), edited.end(), same).first - shown.begin());
    // The end search stops short of the kept start in both, so no character counts twice: name
    // "aa" edited to "aaa" gives kept 2, keptAtEnd 0, typed "a".
    const size_t keptAtEnd
        = static_cast<size_t>(std::mismatch(shown.rbegin(), shown.rend() - static_cast<std::ptrdiff_t>(kept),
                                  edited.rbegin(), edited.rend() - static_cast<std::ptrdiff_t>(kept), same)
                                  .first
            - shown.rbegin());
    // The bytes of the kept beginning, the bytes typed in between, the bytes of the kept end.
    const size_t headEnd = kept > 0 ? shown[kept - 1].end : 0;
    const size_t tailBegin = keptAtEnd > 0 ? shown[shown.size() - keptAtEnd].begin : name.size();
    const size_t typedBegin = kept > 0 ? edited[kept - 1].end : 0;
    const size_t typedEnd = keptAtEnd > 0 ? edited[edited.size() - keptAtEnd].begin : editedText.size();
    // Name bytes "a\xFF" are shown as "a" U+FFFD; edited to "b" U+FFFD, the end match keeps the
    // raw 0xFF byte and takes only "b" from the edit.
    std::string result(name.substr(0, headEnd));
    result += editedText.substr(typedBegin, typedEnd - typedBegin);
    result += name.substr(tailBegin);
    return result;
}

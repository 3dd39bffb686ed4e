#include "util/EditedName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The edited text as the editor holds it, in UTF-8; "\xEF\xBF\xBD" is the U+FFFD that stands for a
// byte of the name that is not UTF-8.
struct EditCase {
    std::string name;
    std::string edited;
    std::string renamed;
};

TEST(EditedName, KeepsTheBytesOfWhatTheEditLeftAloneAndTakesWhatWasTypedAsUtf8)
{
    const std::string r = "\xEF\xBF\xBD";
    const std::vector<EditCase> cases = {
        // Nothing changed: the name itself.
        { "bad\xFF.txt", "bad" + r + ".txt", "bad\xFF.txt" },
        { "\xE2\x82", r + r, "\xE2\x82" },
        // A new extension, the byte at the start, in the middle and at the end of the name.
        { "\xFF"
          "bad.txt",
            r + "bad.doc",
            "\xFF"
            "bad.doc" },
        { "ba\xE9"
          "d.txt",
            "ba" + r + "d.doc",
            "ba\xE9"
            "d.doc" },
        { "bad\xFF.txt", "bad" + r + ".doc", "bad\xFF.doc" },
        { "bad.tx\xE9", "new.tx" + r, "new.tx\xE9" },
        // Text typed beside the byte, on either side.
        { "ab\xE9.txt", "abX" + r + ".txt", "abX\xE9.txt" },
        { "ab\xE9.txt", "ab" + r + "X.txt", "ab\xE9X.txt" },
        { "\xFF.txt", "X" + r + ".txt", "X\xFF.txt" },
        { "a\xE2\x82"
          "b",
            "a" + r + r + "c",
            "a\xE2\x82"
            "c" },
        // The byte deleted, or typed over: what was typed is UTF-8, a U+FFFD typed too.
        { "ab\xE9.txt", "ab.txt", "ab.txt" },
        { "ab\xE9.txt", "ab\xC3\xA9.txt", "ab\xC3\xA9.txt" },
        { "ab.txt", "a" + r + "b.txt",
            "a\xEF\xBF\xBD"
            "b.txt" },
        { "\xFF\xFE", "new", "new" },
        // Of two bytes shown alike, one deleted: the other keeps its byte.
        { "\xFF\xFE.txt", r + ".txt", "\xFF.txt" },
        // UTF-8 names are edited as their text.
        { "caf\xC3\xA9.txt", "caf\xC3\xA9s.txt", "caf\xC3\xA9s.txt" },
        { "\xF0\x9F\x98\x80.jpg", "\xF0\x9F\x98\x81.jpg", "\xF0\x9F\x98\x81.jpg" },
        { "", "typed", "typed" },
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name) + " edited to " + testing::PrintToString(c.edited));
        EXPECT_EQ(EditedName(c.name, c.edited), c.renamed);
    }
}

} // namespace

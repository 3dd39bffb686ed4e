// Bitmap resources of every depth and layout the graphics interface takes, each against the
// picture it was made to hold and ImageMagick's reading of the same file; the replace rule on a
// 4-bit one.
#include "ApplicationFixture.h"

#include "util/window/WzdBitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using BitmapResources = ApplicationFixture;

// The picture of resources 102 to 112 (made by tests/data/bitmaps/make_bitmaps.py), top row
// first, and the two-colour one of the 1-bit resource.
const std::vector<std::string> kPicture = { "MRGBYCW", "KKRRRMM", "WWWWBBB" };
const std::vector<std::string> kTwoColours = { "MBMBBBM", "BBBBBBB", "MMMBBBB" };
const std::map<char, win::COLORREF> kColours = {
    { 'K', win::RGB(0, 0, 0) },
    { 'W', win::RGB(255, 255, 255) },
    { 'R', win::RGB(255, 0, 0) },
    { 'G', win::RGB(0, 255, 0) },
    { 'B', win::RGB(0, 0, 255) },
    { 'Y', win::RGB(255, 255, 0) },
    { 'C', win::RGB(0, 255, 255) },
    { 'M', win::RGB(255, 0, 255) },
};

// ImageMagick's colours of the resource's file, top row first.
std::vector<win::COLORREF> ImageMagickColours(int id)
{
    const std::string command = "convert '" + std::string(ORVANEL_TEST_DATA) + "/bitmaps/"
        + std::to_string(id) + ".bmp' -depth 8 rgb:- 2>/dev/null";
    std::vector<win::COLORREF> colours;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return colours;
    unsigned char rgb[3];
    while (std::fread(rgb, 1, 3, pipe) == 3)
        colours.push_back(win::RGB(rgb[0], rgb[1], rgb[2]));
    ::pclose(pipe);
    return colours;
}

// The loaded bitmap's colours, top row first.
std::vector<win::COLORREF> Colours(const CWzdBitmap& bitmap)
{
    std::vector<win::COLORREF> colours;
    const gdi::DibView dib = bitmap.GetDib();
    if (!dib.IsValid())
        return colours;
    for (int row = 0; row < bitmap.GetHeight(); ++row)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            colours.push_back(dib.PixelColor(x, row));
    return colours;
}

std::vector<win::COLORREF> ColoursOf(const std::vector<std::string>& picture)
{
    std::vector<win::COLORREF> colours;
    for (const std::string& row : picture)
        for (const char c : row)
            colours.push_back(kColours.at(c));
    return colours;
}

struct ResourceCase {
    int id;
    const char* layout;
    std::size_t paletteEntries;
};

TEST_F(BitmapResources, EveryDepthAndLayoutShowsItsPicture)
{
    const std::vector<ResourceCase> cases = {
        { 102, "1 bit", 2 },
        { 103, "4 bits, sixteen colours", 16 },
        { 104, "8 bits, eight colours used", 8 },
        { 105, "16 bits, 5-5-5", 0 },
        { 106, "16 bits in bit fields, 5-6-5", 0 },
        { 107, "24 bits", 0 },
        { 108, "32 bits, top row first", 0 },
        { 109, "32 bits in bit fields, red low, 108-byte header", 0 },
        { 110, "RLE4", 8 },
        { 111, "RLE8 with a delta", 8 },
        { 112, "24 bits with two colours used", 2 },
    };
    for (const ResourceCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.layout);
        CWzdBitmap bitmap;
        bitmap.LoadBitmapResource(c.id, false, 0);
        ASSERT_FALSE(bitmap.IsEmpty());
        EXPECT_EQ(bitmap.GetWidth(), 7);
        EXPECT_EQ(bitmap.GetHeight(), 3);
        EXPECT_EQ(bitmap.GetPalette().size(), c.paletteEntries);
        const std::vector<win::COLORREF> shown = Colours(bitmap);
        EXPECT_EQ(shown, ColoursOf(c.id == 102 ? kTwoColours : kPicture));
        EXPECT_EQ(shown, ImageMagickColours(c.id));
    }
}

// 103 holds magenta at two entries of its table (5 and 9), both used: each becomes the button
// face, in the palette and in the pixels; the other entries and pixels stay.
TEST_F(BitmapResources, TheReplacedColourIsEveryTableEntryOfItInAFourBitBitmap)
{
    const win::COLORREF face = ButtonFaceColour();
    ASSERT_NE(face, kColours.at('M'));
    CWzdBitmap plain;
    CWzdBitmap replaced;
    plain.LoadBitmapResource(103, false, kColours.at('M'));
    replaced.LoadBitmapResource(103, true, kColours.at('M'));
    ASSERT_EQ(replaced.GetPalette().size(), 16u);
    for (std::size_t entry = 0; entry < 16; ++entry) {
        const gdi::RGBQUAD& was = plain.GetPalette()[entry];
        const gdi::RGBQUAD& is = replaced.GetPalette()[entry];
        const win::COLORREF expected
            = entry == 5 || entry == 9 ? face : win::RGB(was.rgbRed, was.rgbGreen, was.rgbBlue);
        EXPECT_EQ(win::RGB(is.rgbRed, is.rgbGreen, is.rgbBlue), expected) << entry;
    }
    std::vector<win::COLORREF> expected = ColoursOf(kPicture);
    for (win::COLORREF& colour : expected)
        colour = colour == kColours.at('M') ? face : colour;
    EXPECT_EQ(Colours(replaced), expected);

    // The colour's top byte is not part of it; a colour the table lacks replaces nothing.
    replaced.LoadBitmapResource(103, true, kColours.at('M') | 0x02000000);
    EXPECT_EQ(Colours(replaced), expected);
    replaced.LoadBitmapResource(103, true, win::RGB(1, 2, 3));
    EXPECT_EQ(Colours(replaced), ColoursOf(kPicture));
}

} // namespace

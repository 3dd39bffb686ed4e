// A bitmap that carries its own palette, loaded from the program's compiled-in resources
// (":/bitmaps/<id>.bmp", a BMP file of any depth the graphics interface takes: 1, 4, 8, 16, 24 or
// 32 bits, 16 and 32 also in bit fields, 4 and 8 also run-length coded), and its drawing.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Dib.h"
#include "platform/win/Types.h"

#include <cstdint>
#include <string>
#include <vector>

class CWzdBitmap {
public:
    // The resource name of a bitmap id.
    static std::string ResourceName(int resourceId);

    // Loads the bitmap. Its palette has an entry for each colour of the file's colour table (the
    // colours used, or, when that is 0, 2 to the bits per pixel up to 8 bits and none above). With
    // replace set, every table entry of the colour (RGB value) becomes the button-face colour of
    // the application's palette, in the palette and in the pixels made from the table, so that the
    // picture's background blends with the window. The pixels are made as the screen shows them.
    // A resource that cannot be found or read leaves the bitmap empty.
    void LoadBitmapResource(int resourceId, bool replace, win::COLORREF colour);

    bool IsEmpty() const { return bitmap_.bits.empty(); }
    int32_t GetWidth() const { return bitmap_.width; }
    int32_t GetHeight() const { return bitmap_.height; }
    // The palette, empty when the file has no colour table.
    const std::vector<gdi::RGBQUAD>& GetPalette() const { return palette_; }
    // The pixels as a DIB (32 bits a pixel, top row first); valid while the bitmap lives and is not
    // loaded again.
    gdi::DibView GetDib() const { return bitmap_.View(); }

private:
    bool Load(const std::vector<uint8_t>& file, bool replace, win::COLORREF colour);

    std::vector<gdi::RGBQUAD> palette_;
    gdi::Bitmap bitmap_;
};

// Copies the whole bitmap, one pixel to one device pixel, with its top-left corner at the logical
// point (x, y). An empty bitmap draws nothing.
void DrawBitmap(int x, int y, gdi::DeviceContext& dc, const CWzdBitmap& bitmap);

// The button-face colour of the application's palette (a light grey without an application).
win::COLORREF ButtonFaceColour();

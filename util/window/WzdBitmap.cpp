/*
 * Reads a BMP from the compiled-in resources into a palette and a screen bitmap, optionally giving
 * one colour the button-face colour, and draws the result. LoadBitmapResource empties the object,
 * reads the resource and passes its bytes to Load. Load unpacks the file, reads the header, copies
 * the colour table, swaps the colour and then builds the bitmap. Any failure leaves the object
 * empty.
 */
#include "util/window/WzdBitmap.h"

#include "platform/gdi/BmpFile.h"
#include "platform/gdi/DeviceBitmap.h"
#include "platform/gdi/DibHeader.h"
#include "platform/qt/QtColour.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>

#include <optional>
#include <span>

std::string CWzdBitmap::ResourceName(int resourceId)
{
    return ":/bitmaps/" + std::to_string(resourceId) + ".bmp";
}

void CWzdBitmap::LoadBitmapResource(int resourceId, bool replace, win::COLORREF colour)
{
    *this = CWzdBitmap();
    QFile resource(QString::fromStdString(ResourceName(resourceId)));
    if (!resource.open(QIODevice::ReadOnly))
        return;
    const QByteArray content = resource.readAll();
    // Load may already have filled palette_ before failing, so the object is emptied again.
    if (!Load(std::vector<uint8_t>(content.begin(), content.end()), replace, colour))
        *this = CWzdBitmap();
}

// The resource as the platform holds it (the information header, the colour table, the pixels):
// the palette from the table, the colour replaced in both, and the screen's bitmap made from the
// header, the pixels and that table.
bool CWzdBitmap::Load(const std::vector<uint8_t>& file, bool replace, win::COLORREF colour)
{
    const std::optional<std::vector<uint8_t>> packed = gdi::DibFromBmpFile(file);
    const std::optional<gdi::DibHeader> header
        = packed ? gdi::ReadDibHeader(*packed) : std::optional<gdi::DibHeader>();
    // This check keeps the subspan at the pixel offset within the data.
    if (!header || header->PixelsOffset() > packed->size())
        return false;
    const std::span<const uint8_t> bytes(*packed);
    const std::span<const uint8_t> table
        = bytes.subspan(header->ColourTableOffset(), 4 * header->ColourEntries());
    // Each four-byte table entry is blue, green, red, reserved.
    for (std::size_t entry = 0; entry < table.size(); entry += 4)
        palette_.push_back({ table[entry], table[entry + 1], table[entry + 2], 0 });
    if (replace) {
        const win::COLORREF face = ButtonFaceColour();
        for (gdi::RGBQUAD& entry : palette_) {
            // Only the low 24 bits of colour, its RGB value, take part in the comparison.
            if (win::RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue) == (colour & 0xFFFFFF))
                entry = { win::GetBValue(face), win::GetGValue(face), win::GetRValue(face), 0 };
        }
    }
    std::optional<gdi::Bitmap> screen
        = gdi::CreateDIBitmap(*header, palette_, bytes.subspan(header->PixelsOffset()));
    if (!screen)
        return false;
    bitmap_ = std::move(*screen);
    return true;
}

void DrawBitmap(int x, int y, gdi::DeviceContext& dc, const CWzdBitmap& bitmap)
{
    if (!bitmap.IsEmpty())
        dc.SetDIBitsToDevice(x, y, bitmap.GetWidth(), bitmap.GetHeight(), 0, 0, bitmap.GetDib());
}

win::COLORREF ButtonFaceColour()
{
    // Without a GUI application there is no palette to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return win::RGB(240, 240, 240);
    return fw::FromQColor(QGuiApplication::palette().color(QPalette::Button));
}

// Records of enhanced metafiles written onto an EmfBuilder, as Windows writes them: pictures and
// blits of whole packed DIBs, blits without a picture, gradient rectangles, brushes, pens, text and
// world transforms. Coordinates are logical units.
#pragma once

#include "imaging/metafile/EmfRecordTypes.h"
#include "metafile/EmfBuilder.h"

#include <array>
#include <string>
#include <vector>

namespace emfrecords {

using emfbuilder::EmfBuilder;
using emfbuilder::FloatBits;
using wmfwriter::Bytes;
using wmfwriter::Writer;
namespace emr = metafile::emr;

inline constexpr uint32_t kSourceCopy = 0x00CC0020;
inline constexpr uint32_t kPatCopy = 0x00F00021;
inline constexpr uint32_t kNullPen = 0x80000008;

inline uint32_t U(int v)
{
    return static_cast<uint32_t>(v);
}

// A packed DIB of width x height at 24 bits, every pixel the colour (0x00RRGGBB).
inline Bytes SolidDib(int width, int height, uint32_t rgb)
{
    Bytes dib;
    for (const uint32_t v : { 40u, U(width), U(height), 1u | (24u << 16), 0u, 0u, 0u, 0u, 0u, 0u })
        Writer::Put32(dib, v);
    const size_t rowBytes = (size_t(width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            for (const int shift : { 0, 8, 16 })
                dib.push_back(uint8_t(rgb >> shift));
        dib.resize(dib.size() + rowBytes - size_t(width) * 3, 0);
    }
    return dib;
}

// The width and height a packed DIB's header gives.
inline std::array<uint32_t, 2> DibSize(const Bytes& dib)
{
    const auto get = [&](size_t at) {
        return uint32_t(dib[at]) | uint32_t(dib[at + 1]) << 8 | uint32_t(dib[at + 2]) << 16
            | uint32_t(dib[at + 3]) << 24;
    };
    return { get(4), get(8) };
}

// EMR_STRETCHDIBITS of the whole DIB (a 40-byte header without colours) onto the destination
// (x, y, width, height).
inline void StretchDiBits(EmfBuilder& b, const Bytes& dib, std::array<int, 4> to, uint32_t rop = kSourceCopy)
{
    const auto [width, height] = DibSize(dib);
    b.Record(emr::StretchDiBits,
        { 0, 0, 0, 0, U(to[0]), U(to[1]), 0, 0, width, height, 80, 40, 120, U(int(dib.size())) - 40, 0, rop,
            U(to[2]), U(to[3]) },
        dib);
}

// EMR_BITBLT (the source from its top left, as large as the destination), EMR_STRETCHBLT or
// EMR_ALPHABLEND (the whole source) of the DIB onto the destination; for AlphaBlend rop is the
// blend function.
inline void Blit(EmfBuilder& b, uint32_t type, const Bytes& dib, std::array<int, 4> to, uint32_t rop)
{
    const bool stretch = type != emr::BitBlt;
    const uint32_t infoAt = stretch ? 108 : 100;
    const auto [width, height] = DibSize(dib);
    constexpr uint32_t kOne = 0x3F800000; // 1.0f
    std::vector<uint32_t> values { 0, 0, 0, 0, U(to[0]), U(to[1]), U(to[2]), U(to[3]), rop, 0, 0, kOne, 0, 0,
        kOne, 0, 0, 0, 0, infoAt, 40, infoAt + 40, U(int(dib.size())) - 40 };
    if (stretch) {
        values.push_back(width);
        values.push_back(height);
    }
    Bytes record;
    for (const uint32_t v : values)
        Writer::Put32(record, v);
    record.insert(record.end(), dib.begin(), dib.end());
    b.Record(type, {}, record);
}

// EMR_BITBLT without a picture: the brush and the picture under the raster operation.
inline void PatBlt(EmfBuilder& b, std::array<int, 4> to, uint32_t rop)
{
    b.Record(emr::BitBlt,
        { 0, 0, 0, 0, U(to[0]), U(to[1]), U(to[2]), U(to[3]), rop, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
            0 });
}

// EMR_GRADIENTFILL of rectangles, each from its first corner's colour (0x00RRGGBB) to its second's
// across (or down).
struct GradientRectangle {
    std::array<int, 4> box; // left, top, right, bottom
    uint32_t from;
    uint32_t to;
};

inline void GradientRectangles(EmfBuilder& b, const std::vector<GradientRectangle>& rectangles, bool across)
{
    Bytes tail;
    for (const uint32_t v :
        { 0u, 0u, 0u, 0u, U(int(rectangles.size()) * 2), U(int(rectangles.size())), across ? 0u : 1u })
        Writer::Put32(tail, v);
    const auto vertex = [&](int x, int y, uint32_t rgb) {
        Writer::Put32(tail, U(x));
        Writer::Put32(tail, U(y));
        for (const int shift : { 16, 8, 0, -1 })
            Writer::Put16(tail, shift < 0 ? 0 : int((rgb >> shift) & 0xFF) << 8);
    };
    for (const GradientRectangle& r : rectangles) {
        vertex(r.box[0], r.box[1], r.from);
        vertex(r.box[2], r.box[3], r.to);
    }
    for (uint32_t i = 0; i < rectangles.size(); ++i) {
        Writer::Put32(tail, 2 * i);
        Writer::Put32(tail, 2 * i + 1);
    }
    b.Record(emr::GradientFill, {}, tail);
}

// A solid brush (0x00BBGGRR) made and selected into the slot.
inline void SolidBrush(EmfBuilder& b, uint32_t slot, uint32_t bgr)
{
    b.Record(emr::CreateBrushIndirect, { slot, 0, bgr, 0 });
    b.Record(emr::SelectObject, { slot });
}

// A solid pen of the width (logical units) made and selected into the slot.
inline void SolidPen(EmfBuilder& b, uint32_t slot, uint32_t width, uint32_t bgr)
{
    b.Record(emr::CreatePen, { slot, 0, width, 0, bgr });
    b.Record(emr::SelectObject, { slot });
}

// EMR_SETWORLDTRANSFORM: page x = x m11 + y m21 + dx, page y = x m12 + y m22 + dy.
inline void SetWorldTransform(EmfBuilder& b, std::array<float, 6> m)
{
    b.Record(emr::SetWorldTransform,
        { FloatBits(m[0]), FloatBits(m[1]), FloatBits(m[2]), FloatBits(m[3]), FloatBits(m[4]),
            FloatBits(m[5]) });
}

// EMR_MODIFYWORLDTRANSFORM in the mode (1 identity, 2 left multiply, 3 right multiply, 4 set).
inline void ModifyWorldTransform(EmfBuilder& b, std::array<float, 6> m, uint32_t mode)
{
    b.Record(emr::ModifyWorldTransform,
        { FloatBits(m[0]), FloatBits(m[1]), FloatBits(m[2]), FloatBits(m[3]), FloatBits(m[4]),
            FloatBits(m[5]), mode });
}

// EMR_EXTTEXTOUTW of ASCII text at the point, with the font's own advances; opaque fills the box
// (left, top, right, bottom) first.
inline void Text(
    EmfBuilder& b, int x, int y, const std::string& text, const std::array<int, 4>* opaque = nullptr)
{
    constexpr uint32_t kOpaque = 2;
    constexpr uint32_t kTextAt = 76;
    Bytes chars;
    for (const char c : text)
        Writer::Put16(chars, static_cast<unsigned char>(c));
    if (chars.size() % 4)
        chars.resize(chars.size() + 2, 0);
    const std::array<int, 4> box = opaque ? *opaque : std::array<int, 4> { 0, 0, 0, 0 };
    b.Record(emr::ExtTextOutW,
        { 0, 0, 0, 0, 1, FloatBits(1), FloatBits(1), U(x), U(y), U(int(text.size())), kTextAt,
            opaque ? kOpaque : 0u, U(box[0]), U(box[1]), U(box[2]), U(box[3]), 0 },
        chars);
}

// A font of the height (logical units), escapement in tenths of a degree, made and selected.
inline void Font(EmfBuilder& b, uint32_t slot, int height, int escapement = 0)
{
    Bytes tail;
    for (const uint32_t v : { slot, U(height), 0u, U(escapement), U(escapement), 400u, 0u, 0u })
        Writer::Put32(tail, v);
    for (const char c : std::string("Arial"))
        Writer::Put16(tail, c);
    tail.resize(tail.size() + 64 - 10, 0);
    b.Record(emr::ExtCreateFontIndirectW, {}, tail);
    b.Record(emr::SelectObject, { slot });
}

} // namespace emfrecords

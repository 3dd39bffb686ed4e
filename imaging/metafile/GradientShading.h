// The shading of a gradient fill's shapes, pixel by pixel: the colour of each output pixel (by its
// centre) of a rectangle shaded from one side to the other, or of a triangle shaded between its
// corners, and the pixels a triangle covers.
#pragma once

#include "imaging/metafile/MetafileCanvas.h"

#include <array>
#include <cstdint>
#include <utility>

namespace metafile {

using Rgb16 = std::array<double, 3>; // red, green, blue, 0 to 65535

struct GradientVertex {
    PointD at; // output pixels
    Rgb16 rgb;
};

// A channel's top byte, the channel kept within 0 to 65535 (0 for no number).
inline uint32_t ChannelByte(double v)
{
    v = v > 0.0 ? v : 0.0;
    v = v < 65535.0 ? v : 65535.0;
    return static_cast<uint32_t>(static_cast<int>(v / 256));
}

// The 32-bit pixel a colour is put down as, a little-endian word: blue, green, red, then 255 for a
// pixel covered.
inline uint32_t PixelOf(double red, double green, double blue)
{
    return 0xFF000000u | ChannelByte(red) << 16 | ChannelByte(green) << 8 | ChannelByte(blue);
}

inline uint32_t PixelOf(const Rgb16& rgb)
{
    return PixelOf(rgb[0], rgb[1], rgb[2]);
}

// A rectangle's colour runs from a's to b's between their positions across (or down) and stays
// at the colour of the nearer end beyond them.
class RectangleShade {
public:
    RectangleShade(const GradientVertex& a, const GradientVertex& b, bool across);
    // The colour of the pixels of column (across) or row (down) `along`.
    Rgb16 ColourAt(int along) const;
    bool Across() const { return m_across; }

private:
    GradientVertex m_a;
    GradientVertex m_b;
    bool m_across;
};

// A triangle's colour is its corners' mixed by the pixel's barycentric weights; it covers the
// pixels whose weights are none of them negative (a hair's breadth allowed for its edges).
class TriangleShade {
public:
    TriangleShade(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c);
    // False for a triangle with no area (nothing is shaded).
    bool HasArea() const { return m_hasArea; }
    bool Covers(int x, int y) const;
    // The pixels [first, end) of row y between left and right that it covers: those Covers gives,
    // found from the ends of the row (along a row each weight changes monotonically).
    std::pair<int, int> Span(int y, int left, int right) const;
    // The corners' colours mixed by the pixel's weights (worked out as one plane a channel).
    Rgb16 ColourAt(int x, int y) const;
    // The pixels [first, end) of row y put down from `pixels` on: each the PixelOf its ColourAt,
    // the row's part of each channel worked out once.
    void PutRow(int y, int first, int end, uint32_t* pixels) const;

private:
    // Each corner's weight at the pixel's centre: the row's part first, then the pixel's.
    std::array<double, 3> Weights(int x, int y) const;
    double Weight(size_t i, double dx, double dy) const { return (m_w0[i] + m_wy[i] * dy) + m_wx[i] * dx; }
    // The pixel's centre from the first corner.
    double OffsetX(int x) const { return (x + 0.5) - m_corners[0].at.x; }
    double OffsetY(int y) const { return (y + 0.5) - m_corners[0].at.y; }

    std::array<GradientVertex, 3> m_corners;
    bool m_hasArea = false;
    // Weight i at a point (dx, dy) from the first corner: m_w0[i] + m_wy[i] dy + m_wx[i] dx.
    std::array<double, 3> m_w0 {};
    std::array<double, 3> m_wx {};
    std::array<double, 3> m_wy {};
    // Each channel the same way: m_c0[c] + m_cy[c] dy + m_cx[c] dx.
    Rgb16 m_c0 {};
    Rgb16 m_cx {};
    Rgb16 m_cy {};
};

} // namespace metafile

#include "imaging/metafile/GradientShading.h"

#include "imaging/metafile/MonotoneSpan.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace metafile {
namespace {

Rgb16 Mix(const Rgb16& a, const Rgb16& b, double t)
{
    return { a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t };
}

// A pixel on a triangle's edge may come out a hair's breadth outside it.
constexpr double kEdge = 1e-9;

} // namespace

RectangleShade::RectangleShade(const GradientVertex& a, const GradientVertex& b, bool across)
    : m_a(a)
    , m_b(b)
    , m_across(across)
{
}

Rgb16 RectangleShade::ColourAt(int along) const
{
    const double from = m_across ? m_a.at.x : m_a.at.y;
    const double to = m_across ? m_b.at.x : m_b.at.y;
    const double t = to == from ? 0 : std::clamp((along + 0.5 - from) / (to - from), 0.0, 1.0);
    return Mix(m_a.rgb, m_b.rgb, t);
}

TriangleShade::TriangleShade(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c)
    : m_corners { a, b, c }
{
    // The weights as planes over the offset from the first corner: a's is 1 there and 0 at the
    // other two, and so on.
    const double bx = b.at.x - a.at.x;
    const double by = b.at.y - a.at.y;
    const double cx = c.at.x - a.at.x;
    const double cy = c.at.y - a.at.y;
    const double area = bx * cy - cx * by;
    m_w0 = { 1, 0, 0 };
    m_wx = { (by - cy) / area, cy / area, -by / area };
    m_wy = { (cx - bx) / area, -cx / area, bx / area };
    for (size_t k = 0; k < 3; ++k) {
        m_c0[k] = a.rgb[k];
        m_cx[k] = m_wx[0] * a.rgb[k] + m_wx[1] * b.rgb[k] + m_wx[2] * c.rgb[k];
        m_cy[k] = m_wy[0] * a.rgb[k] + m_wy[1] * b.rgb[k] + m_wy[2] * c.rgb[k];
    }
    // A triangle so thin that its planes are no numbers, or so steep that a colour across the
    // picture could be none, shades nothing.
    constexpr double kSteepest = 1e290;
    m_hasArea = area != 0;
    for (size_t i = 0; i < 3; ++i)
        for (const double v : { m_wx[i], m_wy[i], m_c0[i], m_cx[i], m_cy[i] })
            m_hasArea = m_hasArea && std::abs(v) < kSteepest;
}

std::array<double, 3> TriangleShade::Weights(int x, int y) const
{
    const double dx = OffsetX(x);
    const double dy = OffsetY(y);
    return { Weight(0, dx, dy), Weight(1, dx, dy), Weight(2, dx, dy) };
}

bool TriangleShade::Covers(int x, int y) const
{
    if (!m_hasArea)
        return false;
    const std::array<double, 3> w = Weights(x, y);
    return w[0] >= -kEdge && w[1] >= -kEdge && w[2] >= -kEdge;
}

std::pair<int, int> TriangleShade::Span(int y, int left, int right) const
{
    if (!m_hasArea || left >= right)
        return { left, left };
    const double dy = OffsetY(y);
    int first = left;
    int end = right;
    for (size_t i = 0; i < 3; ++i)
        NarrowToWhere(
            left, right, [&](int x) { return Weight(i, OffsetX(x), dy) >= -kEdge; }, first, end);
    return { first, std::max(first, end) };
}

Rgb16 TriangleShade::ColourAt(int x, int y) const
{
    const double dx = OffsetX(x);
    const double dy = OffsetY(y);
    Rgb16 rgb {};
    for (size_t c = 0; c < 3; ++c)
        rgb[c] = (m_c0[c] + m_cy[c] * dy) + m_cx[c] * dx;
    return rgb;
}

void TriangleShade::PutRow(int y, int first, int end, uint32_t* pixels) const
{
    // Kept in locals: the pixels written could otherwise be the members read.
    const double dy = OffsetY(y);
    const double from = m_corners[0].at.x;
    const Rgb16 row { m_c0[0] + m_cy[0] * dy, m_c0[1] + m_cy[1] * dy, m_c0[2] + m_cy[2] * dy };
    const Rgb16 perX = m_cx;
    int x = first;
#if defined(__SSE2__)
    // Two pixels at a time, each step as PixelOf takes it: the largest of the value and 0 (0 for
    // no number), the smallest of that and 65535, a 256th of it truncated.
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(65535.0);
    const __m128d scale = _mm_set1_pd(1.0 / 256);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d origin = _mm_set1_pd(from);
    const auto byte = [&](size_t c, __m128d dx) {
        const __m128d v = _mm_add_pd(_mm_set1_pd(row[c]), _mm_mul_pd(_mm_set1_pd(perX[c]), dx));
        return _mm_cvttpd_epi32(_mm_mul_pd(_mm_min_pd(_mm_max_pd(v, zero), top), scale));
    };
    for (; x + 1 < end; x += 2, pixels += 2) {
        const __m128d dx
            = _mm_sub_pd(_mm_add_pd(_mm_cvtepi32_pd(_mm_set_epi32(0, 0, x + 1, x)), half), origin);
        const __m128i red = byte(0, dx);
        const __m128i green = byte(1, dx);
        const __m128i blue = byte(2, dx);
        const __m128i words = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(red, 16), _mm_slli_epi32(green, 8)),
            _mm_or_si128(blue, _mm_set1_epi32(int(0xFF000000u))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), words);
    }
#endif
    for (; x < end; ++x, ++pixels) {
        const double dx = (x + 0.5) - from;
        *pixels = PixelOf(row[0] + perX[0] * dx, row[1] + perX[1] * dx, row[2] + perX[2] * dx);
    }
}

} // namespace metafile

// The enhanced metafile's gradient fill: rectangles shaded from left to right or from top to
// bottom, and triangles shaded between their corners, each colour given in 16 bits a channel.
// Each shape is shaded in bands of rows, each handed to the canvas as a picture, so that a shape
// as large as the picture needs no second picture of that size.
#include "imaging/metafile/EmfRecordTypes.h"
#include "imaging/metafile/GradientShading.h"
#include "imaging/metafile/MetafilePlayer.h"
#include "imaging/metafile/RasterOperation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace metafile {
namespace {

constexpr uint32_t kRectanglesAcross = 0;
constexpr uint32_t kRectanglesDown = 1;
constexpr uint32_t kTriangles = 2;

// The pixels a band holds at most (a quarter of a megabyte), at least one row.
constexpr int64_t kBandPixels = 1 << 16;

// The box of the picture's pixels whose centres lie inside the box of the points.
PixelBox BoxAround(std::initializer_list<PointD> points, int pictureWidth, int pictureHeight)
{
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const PointD& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const auto [left, right] = PixelSpan(minX, maxX, pictureWidth);
    const auto [top, bottom] = PixelSpan(minY, maxY, pictureHeight);
    return { left, top, right, bottom };
}

// The box shaded band by band: fillRow puts the pixels of row y (each 0, not covered, at first)
// for the box's columns; each band is put down with the coverage as alpha.
void PutBands(MetafileCanvas& canvas, const PixelBox& box, const std::function<void(int, uint32_t*)>& fillRow)
{
    const int width = box.Width();
    const int rows = static_cast<int>(std::clamp<int64_t>(kBandPixels / width, 1, box.Height()));
    std::vector<uint32_t> pixels;
    for (int top = box.top; top < box.bottom; top += rows) {
        const int height = std::min(rows, box.bottom - top);
        pixels.assign(size_t(width) * size_t(height), 0);
        for (int y = 0; y < height; ++y)
            fillRow(top + y, &pixels[size_t(y) * size_t(width)]);
        gdi::DibView view;
        view.width = width;
        view.height = -height;
        view.bitsPerPixel = 32;
        view.bits = reinterpret_cast<const uint8_t*>(pixels.data());
        view.bitsSize = pixels.size() * 4;
        PictureStyle style;
        style.sourceAlpha = true;
        style.premultiplied = true; // each pixel covered (alpha 255) or all 0
        const double left = box.left;
        const double right = box.right;
        canvas.Picture({ { left, double(top) }, { right, double(top) }, { left, double(top + height) } },
            view, 0, 0, width, height, style);
    }
}

void ShadeRectangle(MetafileCanvas& canvas, const PixelBox& box, const RectangleShade& shade)
{
    const auto width = static_cast<size_t>(box.Width());
    if (!shade.Across()) {
        // Each row one colour.
        PutBands(
            canvas, box, [&](int y, uint32_t* row) { std::fill_n(row, width, PixelOf(shade.ColourAt(y))); });
        return;
    }
    // Every row alike: worked out once.
    std::vector<uint32_t> first(width);
    for (int x = box.left; x < box.right; ++x)
        first[size_t(x - box.left)] = PixelOf(shade.ColourAt(x));
    PutBands(canvas, box, [&](int, uint32_t* row) { std::copy_n(first.data(), width, row); });
}

void ShadeTriangle(MetafileCanvas& canvas, const PixelBox& box, const TriangleShade& shade)
{
    PutBands(canvas, box, [&](int y, uint32_t* row) {
        const auto [first, end] = shade.Span(y, box.left, box.right);
        shade.PutRow(y, first, end, row + (first - box.left));
    });
}

} // namespace

bool MetafilePlayer::PlayEmfGradient(const Record& record)
{
    if (record.type != emr::GradientFill)
        return false;
    const Params p(record);
    const uint32_t count = p.U32(16);
    const uint32_t shapes = p.U32(20);
    const uint32_t mode = p.U32(24);
    constexpr size_t kVertices = 28;
    p.Bytes(kVertices, uint64_t(count) * 16);
    std::vector<GradientVertex> vertices;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kVertices + 16 * size_t(i);
        vertices.push_back({ Out(p.I32(at), p.I32(at + 4)),
            { double(p.U16(at + 8)), double(p.U16(at + 10)), double(p.U16(at + 12)) } });
    }
    if (mode != kRectanglesAcross && mode != kRectanglesDown && mode != kTriangles)
        return false;
    const size_t corners = mode == kTriangles ? 3 : 2;
    const size_t at = kVertices + 16 * size_t(count);
    p.Bytes(at, uint64_t(shapes) * corners * 4);
    if (m_inPath)
        return true;
    Sync();
    for (uint32_t s = 0; s < shapes; ++s) {
        std::array<const GradientVertex*, 3> v {};
        for (size_t i = 0; i < corners; ++i) {
            const uint32_t index = p.U32(at + 4 * (s * corners + i));
            v[i] = index < vertices.size() ? &vertices[index] : nullptr;
        }
        if (v[0] == nullptr || v[1] == nullptr || (corners == 3 && v[2] == nullptr))
            continue;
        if (corners == 3) {
            const TriangleShade shade(*v[0], *v[1], *v[2]);
            const PixelBox box = BoxAround({ v[0]->at, v[1]->at, v[2]->at }, m_width, m_height);
            if (shade.HasArea() && !box.Empty() && AffordBox(box))
                ShadeTriangle(m_canvas, box, shade);
            continue;
        }
        const PixelBox box = BoxAround({ v[0]->at, v[1]->at }, m_width, m_height);
        if (!box.Empty() && AffordBox(box))
            ShadeRectangle(m_canvas, box, RectangleShade(*v[0], *v[1], mode == kRectanglesAcross));
    }
    return true;
}

} // namespace metafile

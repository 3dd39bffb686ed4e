// The work a metafile may make the player do, counted in pixels: each drawing is charged the pixels
// of its bounding box inside the picture and the clip before it is handed to the canvas, and what
// would take the count past kPixelWorkPerPixel times the picture's size is skipped. A file of a few
// kilobytes can repeat a record that covers the whole picture thousands of times; real files cover
// their picture a few times over.
#include "imaging/metafile/MetafilePlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

namespace metafile {
namespace {

// How far a pen's outline reaches past the line it draws (a miter join reaching farthest), and a
// pixel for rounding.
double PenReach(const PenStyle& pen)
{
    const double half = std::max(pen.width, 1.0) / 2;
    const double join
        = pen.join == LineJoin::Miter ? std::max(pen.miterLimit, std::numbers::sqrt2) : std::numbers::sqrt2;
    return half * join + 1;
}

QRectF Around(const QRectF& box, double reach)
{
    return box.adjusted(-reach, -reach, reach, reach);
}

} // namespace

int64_t PictureWorkWeight(const Parallelogram& to, int width, int height, bool smooth)
{
    constexpr double kSmoothStretchSlowBeyond = 128;
    constexpr double kTurnedStretchSlowBeyond = 512;
    const double across = std::hypot(to.across.x - to.corner.x, to.across.y - to.corner.y);
    const double down = std::hypot(to.down.x - to.corner.x, to.down.y - to.corner.y);
    const double stretch = std::max(across / std::max(width, 1), down / std::max(height, 1));
    if (smooth)
        return !to.Upright() ? 6 : stretch > kSmoothStretchSlowBeyond ? 8 : 1;
    return !to.Upright() && stretch > kTurnedStretchSlowBeyond ? 4 : 1;
}

bool MetafilePlayer::AffordPicture(const Parallelogram& to, int width, int height, bool smooth)
{
    const auto q = [](PointD p) { return QPointF(p.x, p.y); };
    QPolygonF corners;
    corners << q(to.corner) << q(to.across) << q(to.Opposite()) << q(to.down);
    const int64_t pixels = PixelsInside(corners.boundingRect());
    const int64_t weight = PictureWorkWeight(to, width, height, smooth);
    return SpendPixelWork(pixels > std::numeric_limits<int64_t>::max() / weight ? pixels : pixels * weight);
}

bool MetafilePlayer::SpendPixelWork(int64_t pixels)
{
    const int64_t limit = kPixelWorkPerPixel * std::max<int64_t>(int64_t(m_width) * m_height, 1);
    if (pixels > limit - m_pixelWork)
        return false;
    m_pixelWork += pixels;
    return true;
}

int64_t MetafilePlayer::PixelsInside(const QRectF& box) const
{
    QRectF inside = box.intersected(QRectF(0, 0, m_width, m_height));
    if (m_state.clip)
        inside = inside.intersected(m_state.clip->controlPointRect());
    if (!(inside.width() > 0 && inside.height() > 0))
        return 0;
    const auto pixels
        = [](double from, double to) { return int64_t(std::ceil(to)) - int64_t(std::floor(from)); };
    return pixels(inside.left(), inside.right()) * pixels(inside.top(), inside.bottom());
}

bool MetafilePlayer::AffordShape(const QPainterPath& path, const PenStyle& pen, const BrushStyle& brush)
{
    const double reach = pen.visible ? PenReach(pen) : 0;
    // Dashes over an opaque background are drawn twice: the gaps, then the dashes.
    const int64_t strokes = !pen.dashes.empty() && pen.gapColour ? 2 : 1;
    if (brush.visible)
        return SpendPixelWork(PixelsInside(Around(path.controlPointRect(), reach)) * strokes);
    if (!pen.visible)
        return true; // nothing is drawn
    // An outline alone covers little of its box: each segment is charged its own.
    int64_t pixels = 0;
    QPointF from;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        QRectF box(from, QPointF(e));
        if (e.isCurveTo() && i + 2 < path.elementCount()) {
            for (int k = 1; k <= 2; ++k)
                box = box.united(QRectF(from, QPointF(path.elementAt(i + k))).normalized());
            i += 2;
        }
        from = path.elementAt(i);
        if (!e.isMoveTo())
            pixels += PixelsInside(Around(box.normalized(), reach));
    }
    return SpendPixelWork(pixels * strokes);
}

bool MetafilePlayer::AffordText(
    const TextRun& run, PointD at, const FontStyle& font, const TextPlacement& placement)
{
    // The cell: as wide as the text, whichever way its alignment puts it, with room around it for
    // overhanging glyphs; as tall as three font heights around the reference point, whatever its
    // vertical alignment. Its corners are turned as the canvas turns text.
    const double h = font.height;
    double width = placement.advances.empty()
        ? TextRunWidth(run, font)
        : std::accumulate(placement.advances.begin(), placement.advances.end(), 0.0,
            [](double sum, double advance) { return sum + std::abs(advance); });
    if (!std::isfinite(width))
        width = 0;
    const double start = placement.centre ? -width / 2 : placement.right ? -width : 0;
    const double angle = font.angle * std::numbers::pi / 180;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    QPolygonF cell;
    for (const double x : { start - h, start + width + h })
        for (const double y : { -1.5 * h, 1.5 * h })
            cell << QPointF(at.x + x * c + y * s, at.y - x * s + y * c);
    int64_t pixels = PixelsInside(cell.boundingRect());
    if (run.opaque)
        pixels += PixelsInside(BoxPath(*run.opaque).controlPointRect());
    return SpendPixelWork(pixels);
}

} // namespace metafile

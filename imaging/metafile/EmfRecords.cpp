// The records of an enhanced metafile that set the state, create and select objects and draw
// lines, shapes and text. Offsets are those of the parameters, after the record's type and size.
#include "imaging/metafile/AnsiText.h"
#include "imaging/metafile/EmfRecordTypes.h"
#include "imaging/metafile/MetafilePlayer.h"
#include "imaging/metafile/SymbolText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <string_view>

namespace metafile {
namespace {

using emr::kRecordHead;

constexpr uint32_t kNullPen = 5;
constexpr uint32_t kNullBrush = 1;
constexpr uint32_t kHatchedBrush = 2;

// count points of 16 or 32 bits from offset.
std::vector<PointD> Points(const Params& p, size_t offset, uint64_t count, bool wide)
{
    // Each point takes 8 bytes when wide (two 32-bit values) and 4 otherwise (two 16-bit values).
    // For example, 3 wide points from offset 20 fill bytes 20 to 43, and point i starts at 20 +
    // 8i.
    const size_t size = wide ? 8 : 4;
    // Asks Params for the whole span at once, before any point is read. The returned pointer is
    // not used. The product is taken in 64 bits, so a huge count cannot wrap.
    p.Bytes(offset, count * size);
    std::vector<PointD> points;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = offset + i * size;
        points.push_back(wide ? PointD { double(p.I32(at)), double(p.I32(at + 4)) }
                              : PointD { double(p.I16(at)), double(p.I16(at + 2)) });
    }
    return points;
}

// Reads a set of polygons or polylines. The polygon count sits at 16, and a table of per-polygon
// point counts starts at 24. All the points follow that table, one polygon after another.
std::vector<std::vector<PointD>> PolyPolygons(const Params& p, bool wide)
{
    const uint32_t count = p.U32(16);
    // Asks for the whole table of counts before any entry of it is read.
    p.Bytes(24, uint64_t(count) * 4);
    std::vector<std::vector<PointD>> polygons;
    // Point data begins just past the count table. For example, 2 polygons of 3 and 4 narrow
    // points start at 32 and 44.
    size_t at = 24 + 4 * size_t(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t n = p.U32(24 + 4 * size_t(i));
        polygons.push_back(Points(p, at, n, wide));
        // Advances past this polygon's points to where the next polygon's points begin.
        at += size_t(n) * (wide ? 8 : 4);
    }
    return polygons;
}

float Float(const Params& p, size_t offset)
{
    // Reinterprets the 32 bits as an IEEE float, with no numeric conversion.
    return std::bit_cast<float>(p.U32(offset));
}

// Six floats from offset; nullopt when one is not a finite number.
std::optional<Transform> ReadTransform(const Params& p, size_t offset)
{
    double v[6];
    for (size_t i = 0; i < 6; ++i) {
        // The six floats lie back to back, 4 bytes apart. Any NaN or infinity rejects the whole
        // transform, so callers keep the one they had.
        v[i] = Float(p, offset + 4 * i);
        if (!std::isfinite(v[i]))
            return std::nullopt;
    }
    return Transform { v[0], v[1], v[2], v[3], v[4], v[5] };
}

LogFont ReadFont(const Params& p)
{
    LogFont font;
    font.height = p.I32(4);
    // The stored angle is divided by ten, so 900 becomes 90.0.
    font.angle = p.I32(12) / 10.0;
    font.weight = p.I32(20);
    font.italic = p.U8(24) != 0;
    font.underline = p.U8(25) != 0;
    font.strikeOut = p.U8(26) != 0;
    font.charset = p.U8(27);
    // The face name is up to 32 UTF-16 units from offset 32. It stops at the first zero unit, so a
    // name with no terminator is cut at 32.
    for (size_t i = 0; i < 32 && p.U16(32 + 2 * i) != 0; ++i)
        font.face += QChar(p.U16(32 + 2 * i));
    return font;
}

// A pen of ExtCreatePen: a geometric pen is as wide as it says, with the end cap and join its style
// gives; a cosmetic one is one pixel wide whatever the mapping.
LogPen ReadExtendedPen(const Params& p)
{
    constexpr uint32_t kGeometric = 0x10000;
    constexpr uint32_t kCapMask = 0x0F00;
    constexpr uint32_t kCapSquare = 0x0100;
    constexpr uint32_t kCapFlat = 0x0200;
    constexpr uint32_t kJoinMask = 0xF000;
    constexpr uint32_t kJoinBevel = 0x1000;
    constexpr uint32_t kJoinMiter = 0x2000;
    constexpr uint32_t kMaxUserLengths = 16;
    // The style word at 20 packs the line style (low 4 bits), the end cap, the join and the
    // geometric flag.
    const uint32_t style = p.U32(20);
    // The pen is visible unless its style is the null one. Only the low 24 bits of the colour at
    // 32 are kept, and the width starts at 0, which a cosmetic pen keeps.
    LogPen pen { (style & 0xF) != kNullPen, p.U32(32) & 0xFFFFFF, 0 };
    pen.style = style & 0xF;
    if (pen.style == kPenUserStyle)
        for (uint32_t i = 0; i < std::min(p.U32(40), kMaxUserLengths); ++i)
            pen.userLengths.push_back(p.U32(44 + 4 * size_t(i)));
    if ((style & kGeometric) == 0)
        return pen;
    pen.geometric = true;
    pen.width = p.U32(24);
    const uint32_t cap = style & kCapMask;
    // Any cap value other than square or flat, including 0, gives a round cap. The join below
    // follows the same rule.
    pen.cap = cap == kCapSquare ? LineCap::Square : cap == kCapFlat ? LineCap::Flat : LineCap::Round;
    const uint32_t join = style & kJoinMask;
    pen.join = join == kJoinBevel ? LineJoin::Bevel : join == kJoinMiter ? LineJoin::Miter : LineJoin::Round;
    return pen;
}

// The miter limit of SetMiterLimit. Windows writes it as a float; a value below the smallest
// normal float is taken as the whole number some writers put there instead. nullopt when it is no
// finite number.
std::optional<double> ReadMiterLimit(const Params& p)
{
    constexpr uint32_t kSmallestNormalFloat = 0x00800000;
    constexpr double kLargest = 1e6; // longer miters reach far beyond any picture
    const uint32_t bits = p.U32(0);
    // Bit patterns below the smallest normal float are read as an integer, so bits of 10 give
    // 10.0. A negative float has its sign bit set, so it takes the float path and is clamped to 0
    // below.
    const double limit = bits < kSmallestNormalFloat ? double(bits) : double(Float(p, 0));
    if (!std::isfinite(limit))
        return std::nullopt;
    return std::clamp(limit, 0.0, kLargest);
}

// count UTF-16 characters from offset.
QString Utf16Text(const Params& p, size_t offset, uint32_t count)
{
    // Each character is two little-endian bytes. The byte count is formed in 64 bits, so it cannot
    // wrap.
    const uint8_t* chars = p.Bytes(offset, uint64_t(count) * 2);
    QString text;
    text.reserve(static_cast<qsizetype>(count));
    for (uint32_t i = 0; i < count; ++i)
        text += QChar(static_cast<char16_t>(chars[2 * i] | (chars[2 * i + 1] << 8)));
    return text;
}

// Glyph indices: count 16-bit ones from offset, or count bytes of one each.
std::vector<uint16_t> GlyphIndices(const Params& p, size_t offset, uint32_t count, bool wide)
{
    const uint8_t* bytes = p.Bytes(offset, uint64_t(count) * (wide ? 2 : 1));
    std::vector<uint16_t> glyphs;
    glyphs.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        glyphs.push_back(wide ? uint16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)) : bytes[i]);
    return glyphs;
}

Box ReadBox(const Params& p, size_t offset)
{
    // Four consecutive 32-bit signed values.
    return { double(p.I32(offset)), double(p.I32(offset + 4)), double(p.I32(offset + 8)),
        double(p.I32(offset + 12)) };
}

PointD ReadPoint(const Params& p, size_t offset)
{
    return { double(p.I32(offset)), double(p.I32(offset + 4)) };
}

// The character advances of an ExtTextOut record, when it gives them (every other value when
// they come in pairs with vertical advances).
std::vector<double> Advances(const Params& p, uint32_t count)
{
    constexpr uint32_t kPairs = 0x2000;
    // The offset at 64 counts from the start of the record, head included, so the record head is
    // subtracted before reading.
    const uint32_t at = p.U32(64);
    // The 0x2000 option means each entry is a horizontal and vertical pair. The step is then 8
    // bytes, and only the first value of each pair is read.
    const uint64_t step = (p.U32(44) & kPairs) ? 8 : 4;
    // The checks run in this order so that neither subtraction can underflow. Any advances that
    // would run past the record give an empty list, never a partial one. For example, with a size
    // of 120, an offset of 100 past the head and 3 paired entries, 24 > 20 returns nothing.
    if (at < kRecordHead || at - kRecordHead > p.Size()
        || uint64_t(count) * step > p.Size() - (at - kRecordHead))
        return {};
    std::vector<double> advances;
    for (uint32_t i = 0; i < count; ++i)
        advances.push_back(p.I32(at - kRecordHead + i * step));
    return advances;
}

// The characters (in the font's character set) or glyph indices of an ExtTextOut record, and
// their advances; false when the text lies in the record's head.
bool ReadExtText(const Params& p, bool wide, uint8_t charset, TextRun& run)
{
    const uint32_t count = p.U32(36);
    // Like the advances, the text offset counts from the start of the record.
    const uint32_t offset = p.U32(40);
    const uint32_t options = p.U32(44);
    // An offset inside the head cannot point at text in the parameters.
    if (offset < kRecordHead)
        return false;
    const size_t at = offset - kRecordHead;
    if (options & kTextGlyphIndex) {
        run.glyphIndices = true;
        run.glyphs = GlyphIndices(p, at, count, wide);
        run.advances = Advances(p, count);
    } else if (wide) {
        // UTF-16 text is still passed through FontUnicode with the font's character set, so
        // characters can be remapped for that font.
        run.text = FontUnicode(Utf16Text(p, at, count), charset);
        run.advances = Advances(p, count);
    } else {
        // ANSI text in the font's encoding, with an advance for each byte.
        const uint8_t* chars = p.Bytes(at, count);
        const AnsiText text
            = DecodeFontText(std::string_view(reinterpret_cast<const char*>(chars), count), charset);
        run.text = text.text;
        // UnitAdvances gets the per-byte advances together with the decoded text, and returns the
        // advances that go with the text.
        run.advances = UnitAdvances(Advances(p, count), text);
    }
    return true;
}

// Whether a text record's graphics mode (its fifth value in both text records) is the advanced one.
bool AdvancedGraphics(const Params& p)
{
    constexpr uint32_t kAdvancedGraphics = 2;
    // A mode of 2 is the advanced graphics mode, and any other value counts as not advanced.
    return p.U32(16) == kAdvancedGraphics;
}

// A small text record in a font of the character set.
TextRun ReadSmallText(const Params& p, uint8_t charset)
{
    // After x, y, the character count, the options, the graphics mode and two scales come the
    // rectangle (unless the options leave it out), then the characters: one byte each (the low byte
    // of a UTF-16 character) or UTF-16. The font gives the advances.
    constexpr uint32_t kNoRectangle = 0x100;
    // When this option is set, each character or glyph index takes one byte.
    constexpr uint32_t kSmallChars = 0x200;
    const uint32_t count = p.U32(8);
    const uint32_t options = p.U32(12);
    const bool small = (options & kSmallChars) != 0;
    TextRun run;
    run.at = ReadPoint(p, 0);
    run.advanced = AdvancedGraphics(p);
    // The optional rectangle starts at 28, so the characters start at 44 with a rectangle and at
    // 28 without one.
    size_t at = 28;
    if ((options & kNoRectangle) == 0) {
        run.SetRectangle(options, ReadBox(p, at));
        at += 16;
    }
    if (options & kTextGlyphIndex) {
        run.glyphIndices = true;
        // Glyph indices are 16-bit unless the small option is set, in which case each is one byte.
        run.glyphs = GlyphIndices(p, at, count, !small);
        return run;
    }
    if (!small) {
        run.text = FontUnicode(Utf16Text(p, at, count), charset);
        return run;
    }
    const uint8_t* chars = p.Bytes(at, count);
    // Each byte is widened as Latin-1 and then mapped through the font's character set.
    run.text = FontUnicode(
        QString::fromLatin1(reinterpret_cast<const char*>(chars), static_cast<qsizetype>(count)), charset);
    return run;
}

} // namespace

bool MetafilePlayer::PlayEmf(const Record& record)
{
    // Each handler returns false for record types it does not handle. The first one that returns
    // true stops the chain, and false means no handler took the record.
    return PlayEmfState(record) || PlayEmfObject(record) || PlayEmfDrawing(record) || PlayEmfText(record)
        || PlayEmfCurves(record) || PlayEmfArc(record) || PlayEmfBlit(record) || PlayEmfPath(record)
        || PlayEmfClip(record) || PlayEmfGradient(record);
}

bool MetafilePlayer::PlayEmfCurves(const Record& record)
{
    const Params p(record);
    const uint32_t type = record.type;
    // The To forms set the last argument of DrawLines, and every other curve leaves it false.
    const bool lineTo = type == emr::PolylineTo || type == emr::PolylineTo16;
    const bool bezierTo = type == emr::PolyBezierTo || type == emr::PolyBezierTo16;
    const bool bezier = bezierTo || type == emr::PolyBezier || type == emr::PolyBezier16;
    const bool line = lineTo || type == emr::Polyline || type == emr::Polyline16;
    if (type == emr::PolyPolyline || type == emr::PolyPolyline16) {
        // Only PolyPolyline has 32-bit points, and PolyPolyline16 has 16-bit ones. Each polyline
        // is drawn open and unjoined to the others.
        for (auto& polyline : PolyPolygons(p, type == emr::PolyPolyline))
            DrawLines(std::move(polyline), false, false);
        return true;
    }
    if (!bezier && !line)
        return false;
    const bool wide = type == emr::PolyBezier || type == emr::PolyBezierTo || type == emr::PolylineTo
        || type == emr::Polyline;
    // The point count is at 16 and the points start at 20.
    DrawLines(Points(p, 20, p.U32(16), wide), bezier, lineTo || bezierTo);
    return true;
}

bool MetafilePlayer::PlayEmfState(const Record& record)
{
    const Params p(record);
    Mapping& mapping = m_state.mapping;
    switch (record.type) {
    case emr::SetWindowExtEx:
        mapping.windowExt = ReadPoint(p, 0);
        return true;
    case emr::SetWindowOrgEx:
        mapping.windowOrg = ReadPoint(p, 0);
        return true;
    case emr::SetViewportExtEx:
        mapping.viewportExt = ReadPoint(p, 0);
        return true;
    case emr::SetViewportOrgEx:
        mapping.viewportOrg = ReadPoint(p, 0);
        return true;
    case emr::ScaleViewportExtEx:
    case emr::ScaleWindowExtEx: {
        PointD& extent = record.type == emr::ScaleViewportExtEx ? mapping.viewportExt : mapping.windowExt;
        // Each axis is rescaled by a pair of values: x by the values at 0 and 4, y by those at 8
        // and 12.
        extent = { ScaledExtent(extent.x, p.I32(0), p.I32(4)), ScaledExtent(extent.y, p.I32(8), p.I32(12)) };
        return true;
    }
    case emr::SetMapMode: {
        const uint32_t mode = p.U32(0);
        // A mode outside the known range is ignored, but the record still counts as handled.
        if (mode >= uint32_t(kMapText) && mode <= uint32_t(kMapAnisotropic))
            mapping.mode = int(mode);
        return true;
    }
    case emr::SetBkMode:
        // A value of 2 makes the background opaque, and any other value leaves it transparent.
        m_state.opaqueBackground = p.U32(0) == 2;
        return true;
    case emr::SetPolyFillMode:
        m_state.winding = p.U32(0) == 2;
        return true;
    case emr::SetRop2:
        // Only raster operations 1 to 16 are accepted. A new one marks the canvas as stale.
        if (p.U32(0) >= 1 && p.U32(0) <= 16) {
            m_state.rop2 = int(p.U32(0));
            m_canvasStale = true;
        }
        return true;
    case emr::SetStretchBltMode:
        m_state.smoothStretch = p.U32(0) == 4; // halftone
        return true;
    case emr::SetArcDirection:
        m_state.clockwise = p.U32(0) == 2;
        return true;
    case emr::SetMiterLimit:
        if (const auto limit = ReadMiterLimit(p))
            m_state.miterLimit = *limit;
        return true;
    case emr::SetTextAlign:
        // Only the low 16 bits of the alignment are kept.
        m_state.textAlign = int(p.U32(0) & 0xFFFF);
        return true;
    case emr::SetTextColor:
        m_state.textColour = p.U32(0) & 0xFFFFFF;
        return true;
    case emr::SetBkColor:
        m_state.backgroundColour = p.U32(0) & 0xFFFFFF;
        return true;
    case emr::SaveDc:
        SaveState();
        return true;
    case emr::RestoreDc:
        // The saved level is read as signed, so both negative and positive values reach
        // RestoreState.
        RestoreState(p.I32(0));
        return true;
    case emr::SetWorldTransform:
        if (const auto t = ReadTransform(p, 0))
            m_state.world = *t;
        return true;
    case emr::ModifyWorldTransform: {
        constexpr uint32_t kIdentity = 1;
        constexpr uint32_t kLeftMultiply = 2;
        constexpr uint32_t kRightMultiply = 3;
        constexpr uint32_t kSet = 4;
        const auto t = ReadTransform(p, 0);
        const uint32_t mode = p.U32(24);
        // Reset to identity does not need a valid transform. The other modes need six finite
        // floats, and any unknown mode leaves the world transform as it was.
        if (mode == kIdentity)
            m_state.world = Transform {};
        else if (t && mode == kLeftMultiply)
            m_state.world = t->Then(m_state.world);
        else if (t && mode == kRightMultiply)
            m_state.world = m_state.world.Then(*t);
        else if (t && mode == kSet)
            m_state.world = *t;
        return true;
    }
    case emr::MoveToEx:
        m_state.position = ReadPoint(p, 0);
        // Moving the current position ends any open figure.
        m_figureOpen = false;
        return true;
    default:
        return false;
    }
}

bool MetafilePlayer::PlayEmfObject(const Record& record)
{
    const Params p(record);
    switch (record.type) {
    case emr::CreatePen: {
        // The style is at 4, the width at 8 and the colour at 16, and the object-table index at 0
        // names the slot for every created object.
        LogPen pen { (p.U32(4) & 0xF) != kNullPen, p.U32(16) & 0xFFFFFF, double(p.I32(8)) };
        pen.style = p.U32(4) & 0xF;
        PutObject(p.U32(0), pen);
        return true;
    }
    case emr::ExtCreatePen:
        PutObject(p.U32(0), ReadExtendedPen(p));
        return true;
    case emr::CreateBrushIndirect: {
        LogBrush brush { p.U32(4) != kNullBrush, p.U32(8) & 0xFFFFFF, nullptr };
        // Only a hatched brush reads a hatch at 12.
        if (p.U32(4) == kHatchedBrush)
            brush.hatch = p.U32(12);
        PutObject(p.U32(0), brush);
        return true;
    }
    case emr::CreateMonoBrush:
    case emr::CreateDibPatternBrushPt: {
        const bool mono = record.type == emr::CreateMonoBrush;
        // The four values from 8 to 20 describe where the bitmap lies in the record. Mono brushes
        // build their bitmap with MonoBrushDib, and the others with JoinedDib.
        const Bytes dib = (mono ? MonoBrushDib : JoinedDib)(p, p.U32(8), p.U32(12), p.U32(16), p.U32(20));
        PutObject(p.U32(0), LogBrush { true, 0, PatternOf(dib.data(), dib.size(), mono), mono });
        return true;
    }
    case emr::ExtCreateFontIndirectW:
        PutObject(p.U32(0), ReadFont(p));
        return true;
    case emr::CreatePalette:
        // Stores an empty object under the index, so the slot is filled although nothing of the
        // palette is kept.
        PutObject(p.U32(0), std::monostate {});
        return true;
    case emr::SelectObject: {
        const uint32_t index = p.U32(0);
        // The stock flag marks a stock object. It is masked off to get the stock number.
        if (index & emr::kStockObject)
            SelectStockObject(index & ~emr::kStockObject);
        else
            SelectObject(index);
        return true;
    }
    case emr::DeleteObject:
        DeleteObject(p.U32(0));
        return true;
    default:
        return false;
    }
}

bool MetafilePlayer::PlayEmfDrawing(const Record& record)
{
    const Params p(record);
    switch (record.type) {
    case emr::LineTo:
        LineTo(p.I32(0), p.I32(4));
        return true;
    case emr::SetPixelV:
        SetPixel(p.I32(0), p.I32(4), p.U32(8));
        return true;
    case emr::Rectangle:
        DrawRectangle(p.I32(0), p.I32(4), p.I32(8), p.I32(12));
        return true;
    case emr::Ellipse:
        DrawEllipse(ReadBox(p, 0));
        return true;
    case emr::Polygon:
    case emr::Polygon16:
        // A single polygon is wrapped as a set of one. Polygon has 32-bit points and Polygon16 has
        // 16-bit ones.
        DrawPolygons({ Points(p, 20, p.U32(16), record.type == emr::Polygon) });
        return true;
    case emr::PolyPolygon:
    case emr::PolyPolygon16:
        DrawPolygons(PolyPolygons(p, record.type == emr::PolyPolygon));
        return true;
    default:
        return false;
    }
}

bool MetafilePlayer::PlayEmfText(const Record& record)
{
    const Params p(record);
    switch (record.type) {
    case emr::ExtTextOutA:
    case emr::ExtTextOutW: {
        TextRun run;
        // The reference point is at 28, the options at 44 and the rectangle at 48. The rectangle
        // is set before the text is read, so a run with no characters still carries it.
        run.at = ReadPoint(p, 28);
        run.advanced = AdvancedGraphics(p);
        run.SetRectangle(p.U32(44), ReadBox(p, 48));
        // With a count of zero, no text is read and the run is drawn with just its position and
        // rectangle. A text offset inside the head makes the record unhandled.
        if (p.U32(36) != 0
            && !ReadExtText(p, record.type == emr::ExtTextOutW, m_state.font.TextCharset(), run))
            return false;
        DrawText(run);
        return true;
    }
    case emr::SmallTextOut:
        DrawText(ReadSmallText(p, m_state.font.TextCharset()));
        return true;
    default:
        return false;
    }
}

bool MetafilePlayer::PlayEmfArc(const Record& record)
{
    const Params p(record);
    switch (record.type) {
    case emr::Arc:
    case emr::ArcTo:
    case emr::Chord:
    case emr::Pie: {
        const ArcClosing closing = record.type == emr::Chord ? ArcClosing::Chord
            : record.type == emr::Pie                        ? ArcClosing::Pie
                                                             : ArcClosing::Open;
        // The bounding box is at 0, the start point at 16 and the end point at 24. Only ArcTo sets
        // the last argument.
        DrawArc(ReadBox(p, 0), ReadPoint(p, 16), ReadPoint(p, 24), closing, record.type == emr::ArcTo);
        return true;
    }
    case emr::RoundRect:
        DrawRoundRect(ReadBox(p, 0), p.I32(16), p.I32(20));
        return true;
    case emr::AngleArc: {
        const double start = Float(p, 12);
        const double sweep = Float(p, 16);
        if (!std::isfinite(start) || !std::isfinite(sweep))
            return false;
        // The centre is at 0 and the unsigned radius at 8. The start angle and sweep are floats,
        // and if either is not finite the record is unhandled.
        const double radius = p.U32(8);
        DrawLines(
            AngleArcPoints(ReadPoint(p, 0), radius, start, sweep, SegmentsPerTurn(radius)), false, true);
        return true;
    }
    default:
        return false;
    }
}

} // namespace metafile

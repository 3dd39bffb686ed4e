// Enhanced metafiles built as real files of three kinds are: a chart as a spreadsheet exports it, a
// diagram whose icons are blits turned by the world transform, and a page of layers that each cover
// the whole picture. One logical unit a pixel. The work budget is measured against them.
#pragma once

#include "metafile/WmfWriter.h"

namespace realistic {

using wmfwriter::Bytes;

// 600 x 600: a framed background, a plot area clipped to, gridlines, 24 bars shaded top to bottom,
// two line series of 50 points with a marker at each, axis labels, a title and a legend.
Bytes ChartExport();

// 1,000 x 1,000: a background, 20 group boxes with round corners, 136 icons (16 x 16 pictures
// stretched to 40 x 40, each turned by its own world transform), 60 elbow connectors and a label
// under each icon.
Bytes BlitDiagram();

// 800 x 800: eight layers each over the whole page (a background, two gradients, a photograph
// stretched, a picture combined with it by "and", a brush inverted over them, a hatched brush, a
// watermark blended at a quarter) and a frame 20 pixels wide.
Bytes FullPicturePage();

} // namespace realistic

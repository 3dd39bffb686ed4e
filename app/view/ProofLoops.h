// The proof loops: every copy of a proof unit with its image, barcode, reference boxes and packs.
#pragma once

#include "app/view/PageDrawing.h"
#include "app/view/PaintContext.h"

#include <cstdint>
#include <vector>

class LayoutUnit;

// The proofs of the three proof types, each found by its units' names.
enum class Proof {
    Portrait, // "Port" with PImage, PBarcode, PRefBoxes and PPacks
    Group, // "Group" with GImage, GBarcode, GRefBoxes and GPacks
    CombinedGroup, // "CombinedGroup" with CGImage and CGPacks
};

// Draws the copies of the proof whose pixels may touch the page (CopiesOnPage), each with the
// proof unit's current item set to the copy, and refits the proof unit after the last: within
// the page the same picture as drawing every copy below the repeat count, and the cost bounded
// whatever the count. The combined proof draws the portrait proof, then the combined group.
void DrawPortraitProof(const PaintContext& context, const PageContent& content, LayoutUnit& root);
void DrawGroupProof(const PaintContext& context, const PageContent& content, LayoutUnit& root);
void DrawCombinedProof(const PaintContext& context, const PageContent& content, LayoutUnit& root);
// The proof loop of the layout's proof type: 0 portrait, 1 group, 2 combined; another type has no
// proof units to draw.
void DrawLayoutProofs(const PaintContext& context, const PageContent& content, LayoutUnit& root);

// The copies of the proof (below its repeat count) whose pixels may touch the page, ascending, at
// the positions the model gives them (wrapped to 32 bits). What a copy draws is measured, not
// modelled: one copy is drawn through the painters onto a device that gathers the pixels it would
// touch, with the drawing's own mapping and text extents, and every other copy lies where the
// proof's step moves it. The first copy is measured apart when the others leave its packs out.
// Copies that come round to the position of an earlier one that draws the same are left out.
// Measuring draws as a copy does, so the units' item sizes are left as drawing a copy leaves them.
std::vector<uint32_t> CopiesOnPage(
    const PaintContext& context, const PageContent& content, LayoutUnit& root, Proof proof);

// Draws the given copies of the proof in the order given, each with the proof unit's current item
// set to it (packs only on the first copy when they are marked so), and refits the proof unit
// after the last. Given every copy below the repeat count, this is the plain proof loop.
void DrawProofCopies(const PaintContext& context, const PageContent& content, LayoutUnit& root, Proof proof,
    const std::vector<uint32_t>& copies);

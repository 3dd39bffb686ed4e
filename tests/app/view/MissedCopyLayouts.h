// The three layouts of the default portrait proof in which the page once missed a copy that
// reaches onto it: the copy's only pixels on the page are a text that a model of the painters
// left out.
#pragma once

#include "model/Layout.h"
#include "model/LayoutUnit.h"

namespace prooftest {

// Packs hidden, Port at x -1700, the reference boxes repeating once: box "3" lies at x 70.
inline void BoxThreeOnThePage(Layout& layout)
{
    LayoutUnit& root = *layout.GetRootUnit();
    root.FindByName("PPacks")->SetVisible(false);
    root.FindByName("Port")->SetX(-1700);
    root.FindByName("PRefBoxes")->SetRepeatCount(1);
}

// Port at x 650 with its image, barcode and packs hidden and the reference right-aligned: "1234"
// ends at its anchor, x 2120, and reaches onto the page.
inline void RightAlignedReference(Layout& layout)
{
    LayoutUnit& root = *layout.GetRootUnit();
    for (const char* name : { "PImage", "PBarcode", "PPacks" })
        root.FindByName(name)->SetVisible(false);
    root.FindByName("Port")->SetX(650);
    root.FindByName("PRefBoxes")->SetAlignment(2);
}

// Port at y 2900, its image and barcode 200 below it, and the reference 100 below it, upside down
// in 30 points: the upside-down reference rises onto the page's bottom.
inline void UpsideDownReferenceAtTheBottom(Layout& layout)
{
    LayoutUnit& root = *layout.GetRootUnit();
    root.FindByName("Port")->SetY(2900);
    root.FindByName("PImage")->SetY(200);
    root.FindByName("PBarcode")->SetY(200);
    LayoutUnit& refBoxes = *root.FindByName("PRefBoxes");
    refBoxes.SetY(100);
    refBoxes.SetQuarterTurns(2);
    refBoxes.SetFontSize(300);
}

} // namespace prooftest

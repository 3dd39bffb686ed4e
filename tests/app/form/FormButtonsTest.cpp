/*
 * These tests drive the layout form through its control IDs: typing into edits, clicking buttons
 * and calling handlers, then checking the form's fields, the document's layout, the drawing's
 * hints or the undo manager. Any message box, file dialog, colour dialog or scripted dialog the
 * action will open gets its answer queued before that action. A parameterized suite runs one
 * proportion test across four buttons. Some tests change shared state first, such as program
 * options or the image cache, before the click that reads it.
 */
#include "app/dialogs/CalcImagePropsDlg.h"
#include "app/dialogs/ProgramOptions.h"
#include "app/dialogs/ProgramOptionsDlg.h"
#include "app/document/DocumentHints.h"
#include "app/document/LayoutUnitUndo.h"
#include "app/form/FormFixture.h"
#include "imaging/wrapper/ImageCache.h"
#include "platform/qt/fw/CommandIds.h"

#include <filesystem>
#include <functional>

namespace formtest {
namespace {

TEST_F(FormTest, ExtraTextsOneToEightThroughOneSetOfControls)
{
    Activate(*form);
    Type(1104, "Studio name");
    Type(1061, "-15");
    // Typing 9 later does not change this selection, so the slot number acts as a selector checked
    // against the range 1 to 8.
    Type(1103, "3"); // the user's edit selects slot 3; slot 1 keeps what was typed
    EXPECT_EQ(Text(1104), "ExtraTxt3");
    EXPECT_EQ(form->extraTexts[0].text, "Studio name");
    // A click on ExtraTxt8 in the drawing: the number set by code notifies nothing.
    ASSERT_TRUE(form->SelectExtraText(7));
    EXPECT_EQ(Text(1103), "8");
    EXPECT_EQ(Text(1104), "ExtraTxt8");
    EXPECT_EQ(form->currentTextNumber, 8u);
    Type(1104, "Eighth");
    // The apply writes every slot, not only the one shown, so both ExtraTxt1 and ExtraTxt8 get
    // their captions.
    ASSERT_TRUE(form->ApplyToLayout());
    EXPECT_EQ(Unit("ExtraTxt1").GetCaption(), "Studio name");
    // The -15 typed into 1061 while slot 1 was shown becomes the x of ExtraTxt1's first position.
    EXPECT_EQ(Unit("ExtraTxt1").GetAbsolutePosition(0).x, -15);
    EXPECT_EQ(Unit("ExtraTxt8").GetCaption(), "Eighth");
    // A number outside the slots: the range message, the slot stays.
    modal->AnswerNext(win::IDOK);
    Type(1103, "9");
    EXPECT_EQ(modal->Messages().back().text, "Enter an integer between 1 and 8.");
    EXPECT_EQ(form->currentTextNumber, 8u);
    EXPECT_EQ(Text(1104), "Eighth");
}

TEST_F(FormTest, TheColourButtonPicksWithTheProgramsCustomColours)
{
    // A marked custom colour in the program options proves that the dialog receives the program's
    // list and not its own.
    ProgramOptions::Instance().customColours[3] = win::RGB(9, 8, 7);
    modal->AnswerNextColour(win::IDOK, win::RGB(1, 2, 3));
    Click(1087);
    ASSERT_EQ(modal->ColourDialogs().size(), 1u);
    EXPECT_EQ(modal->ColourDialogs()[0].customColours[3], win::RGB(9, 8, 7));
    // The dialog opens fully expanded and starts from the current colour.
    EXPECT_EQ(modal->ColourDialogs()[0].flags, win::CC_RGBINIT | win::CC_FULLOPEN);
    EXPECT_EQ(form->swatch.GetColor(), win::RGB(1, 2, 3));
    // Picking only changes the swatch and the form's field; the layout is unchanged until the
    // apply.
    EXPECT_NE(document->GetLayout().GetOverprintColour(), "010203"); // only an apply takes it
    ASSERT_TRUE(form->ApplyToLayout());
    EXPECT_EQ(document->GetLayout().GetOverprintColour(), "010203");
    // A cancelled dialog keeps the colour picked before, RGB(1, 2, 3).
    modal->AnswerNextColour(win::IDCANCEL);
    Click(1087);
    EXPECT_EQ(form->overprintColour, win::RGB(1, 2, 3));
}

TEST_F(FormTest, AProofTypeChangeRebuildsTheLayoutKeepingPaperAndGeneralValues)
{
    // Neither value is applied before the radio click, yet both survive the rebuild into type 1.
    Type(1006, "44");
    Type(1064, "SAMPLE");
    Click(1026);
    EXPECT_EQ(document->GetLayout().GetLayoutType(), 1);
    EXPECT_NE(document->GetLayout().GetRootUnit()->FindByName("GImage"), nullptr);
    EXPECT_EQ(document->GetLayout().GetPaper().GetMarginLeft(), 44);
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "SAMPLE");
    EXPECT_EQ(Text(1046), "Group");
    // The layoutReplaced hint tells the drawing that the whole layout was swapped.
    EXPECT_NE(
        std::find(drawing->hints.begin(), drawing->hints.end(), hint::layoutReplaced), drawing->hints.end());
}

// The sample of the new type is prepared once: loaded and cropped, not then copied back from the
// picture as loaded and cropped again.
TEST_F(FormTest, AProofTypeChangePreparesTheNewSampleOnce)
{
    // The sample is taken from the bin folder beside the test output's parent directory.
    const std::filesystem::path shipped
        = std::filesystem::path(ORVANEL_TEST_OUTPUT).parent_path() / "bin" / "GroupSample.jpg";
    ProgramOptions::Instance().groupSamplePath = shipped.string();
    int decodes = 0;
    int copies = 0;
    // The seam returns false at every step and serves here only to count Decode and Copy steps
    // during the type change.
    GetImageCache().SetOutOfMemorySeam([&](CacheStep step) {
        decodes += step == CacheStep::Decode ? 1 : 0;
        copies += step == CacheStep::Copy ? 1 : 0;
        return false;
    });
    Click(1026);
    ASSERT_EQ(document->GetLayout().GetLayoutType(), 1);
    EXPECT_TRUE(GetImageCache().Contains(shipped.string()));
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(copies, 1) << "the picture as loaded is kept once";
}

TEST_F(FormTest, AProofTypeChangeCancelledKeepsTheLayoutAndTheRadio)
{
    // A modified document makes the type change ask first; Cancel must then restore radio 1025 as
    // well as the layout.
    document->SetModifiedFlag();
    // A byte snapshot of the layout shows that nothing at all changed, not just the type.
    const std::string before = LayoutBytes(document->GetLayout());
    modal->AnswerNext(win::IDCANCEL);
    Click(1027);
    EXPECT_EQ(form->GetDlgItem(1025)->GetCheck(), 1);
    EXPECT_EQ(form->GetDlgItem(1027)->GetCheck(), 0);
    EXPECT_EQ(LayoutBytes(document->GetLayout()), before);
}

// Yes, then the save is cancelled: counted as Cancel, nothing of the unsaved layout is lost.
TEST_F(FormTest, AProofTypeChangeWhoseSaveIsCancelledKeepsTheLayout)
{
    document->SetModifiedFlag();
    const std::string before = LayoutBytes(document->GetLayout());
    modal->AnswerNext(win::IDYES);
    modal->AnswerNextFile(win::IDCANCEL); // the Save As dialog of a layout without a path
    Click(1026);
    // Type 0 with radio 1025 still checked means a cancelled save counts like a Cancel answer.
    EXPECT_EQ(document->GetLayout().GetLayoutType(), 0);
    EXPECT_EQ(form->GetDlgItem(1025)->GetCheck(), 1);
    EXPECT_EQ(form->GetDlgItem(1026)->GetCheck(), 0);
    EXPECT_EQ(LayoutBytes(document->GetLayout()), before);
    EXPECT_TRUE(document->IsModified());
}

// A new proof type replaces the units, so the steps recorded on the old ones go with them; every
// way of staying with the type keeps them.
TEST_F(FormTest, AProofTypeChangeClearsTheUndoStepsOnlyWhenTheTypeChanges)
{
    // Each case gives a label, an action on the form and whether that action must empty both undo
    // lists.
    struct Case {
        const char* name;
        std::function<void()> change;
        bool cleared;
    };
    const Case cases[] = {
        { "the type already chosen", [&] { Click(1025); }, false },
        { "Cancel",
            [&] {
                document->SetModifiedFlag();
                modal->AnswerNext(win::IDCANCEL);
                Click(1027);
            },
            false },
        { "a save that fails",
            [&] {
                document->SetModifiedFlag();
                modal->AnswerNext(win::IDYES);
                modal->AnswerNextFile(win::IDCANCEL); // the Save As dialog of a layout without a path
                Click(1026);
            },
            false },
        { "a text that does not fit",
            [&] {
                TypeText(*form, 1064, "\xE6\x97\xA5"); // a character no layout can hold
                modal->AnswerNext(win::IDOK);
                Click(1026);
                // A valid word is typed back so later cases do not hit the same message.
                Type(1064, "PROOF");
            },
            false },
        { "Group", [&] { Click(1026); }, true },
        { "Combined after No",
            [&] {
                document->SetModifiedFlag();
                modal->AnswerNext(win::IDNO);
                Click(1027);
            },
            true },
    };
    for (const Case& c : cases) {
        // Each case starts from type 0, an unmodified document and one step on each list: two
        // steps added and one undone give 1 undo and 1 redo.
        UseProofType(0);
        document->SetModifiedFlag(win::FALSE);
        GetUndoManager().Clear();
        GetUndoManager().AddUndo(std::make_unique<LayoutUnitUndo>(Unit("PImage")));
        GetUndoManager().AddUndo(std::make_unique<LayoutUnitUndo>(Unit("PBarcode")));
        GetUndoManager().Undo(*document); // one step on the redo list too
        c.change();
        EXPECT_EQ(GetUndoManager().GetUndoCount(), c.cleared ? 0u : 1u) << c.name;
        EXPECT_EQ(GetUndoManager().GetRedoCount(), c.cleared ? 0u : 1u) << c.name;
        // A cleared list must go with a type other than 0, and a kept list with type 0.
        EXPECT_EQ(document->GetLayout().GetLayoutType() != 0, c.cleared) << c.name;
    }
}

// A value that does not validate stops the save: the file never gets the unapplied layout.
TEST_F(FormTest, SaveAndSaveAsStopWhenTheValuesDoNotValidate)
{
    // The written file gives the document a path, so OnSave would write it without any dialog.
    const auto path = Folder() / "kept.csv";
    ASSERT_TRUE(document->WriteLayout(path.string()));
    document->SetModifiedFlag();
    // "wide" is not a number, so validation fails; the OK answers go to the message each save
    // raises.
    Type(1053, "wide");
    Type(1064, "NEW WORD");
    modal->AnswerNext(win::IDOK);
    form->OnSave();
    modal->AnswerNext(win::IDOK);
    form->OnSaveAs(); // no file dialog follows
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "Proof");
    EXPECT_EQ(modal->FileDialogs().size(), 0u);
    EXPECT_TRUE(document->IsModified()); // nothing was written
}

// button is clicked, knownEdit holds the typed side and computedEdit receives the result.
struct WidthCase {
    win::UINT button;
    win::UINT knownEdit;
    win::UINT computedEdit;
    const char* known;
    const char* computed;
};

// Test names show only the button, which is enough to tell the four cases apart.
void PrintTo(const WidthCase& c, std::ostream* os)
{
    *os << "button " << c.button;
}

class FormProportions : public FormTest, public ::testing::WithParamInterface<WidthCase> { };

TEST_P(FormProportions, ComputeTheOtherSideAndApply)
{
    const WidthCase& c = GetParam();
    // The width and height edits are set up under proof type 2.
    UseProofType(2);
    Type(c.knownEdit, c.known);
    // The scripted dialog takes the first proportion and portrait, then confirms with OK.
    qttest::ScriptDialog<CalcImagePropsDlg>(*modal, CalcImagePropsDlg::IDD, [](CalcImagePropsDlg& d) {
        d.GetDlgItem(CalcImagePropsDlg::IDC_PROPORTION)->SetCurSel(0);
        qttest::Click(d, CalcImagePropsDlg::IDC_PORTRAIT);
        qttest::Click(d, win::IDOK);
    });
    Click(c.button);
    EXPECT_EQ(Text(c.computedEdit), c.computed);
    EXPECT_EQ(Text(c.knownEdit), c.known);
}

// Each button pair works in both directions: button 1082 turns 1000 in 1052 into 800 in 1053, and
// 1083 turns 800 in 1053 into 1000 in 1052; 1084 and 1085 do the same for 1100 and 1099.
INSTANTIATE_TEST_SUITE_P(EveryButton, FormProportions,
    ::testing::Values(WidthCase { 1082, 1052, 1053, "1000", "800" },
        WidthCase { 1083, 1053, 1052, "800", "1000" }, WidthCase { 1084, 1100, 1099, "1000", "800" },
        WidthCase { 1085, 1099, 1100, "800", "1000" }));

TEST_F(FormTest, PrintAndMarginTestReachTheDocumentWithoutApplying)
{
    Type(1064, "NOT YET");
    // Print and margin test each send their hint in click order, and the word typed but not
    // applied stays out of the layout.
    Click(1024);
    Click(1008);
    ASSERT_GE(drawing->hints.size(), 2u);
    EXPECT_EQ(drawing->hints[drawing->hints.size() - 2], hint::printLayout);
    EXPECT_EQ(drawing->hints.back(), hint::printMarginTest);
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "Proof");
}

TEST_F(FormTest, EnterInAnEditAndCtrlUApplyAsUpdateDoes)
{
    Activate(*form);
    Type(1064, "ENTER");
    // Return in an edit applies just as Update does.
    QTest::keyClick(form->GetDlgItem(1064)->GetWidget(), Qt::Key_Return);
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "ENTER");
    Type(1064, "CTRL U");
    // Sending the Update command ID straight to the form is handled, returns true and applies the
    // typed word.
    EXPECT_TRUE(form->OnCmdMsg(1016, fw::CN_COMMAND));
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "CTRL U");
    Type(1064, "BUTTON");
    Click(1016);
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "BUTTON");
}

TEST_F(FormTest, LegendBrowseNewAndOpen)
{
    modal->AnswerNext(win::IDOK);
    // The legend button shows an information box whose text starts with the abbreviation list.
    Click(1081);
    EXPECT_EQ(modal->Messages().back().flags, win::MB_OK | win::MB_ICONINFORMATION);
    EXPECT_TRUE(modal->Messages().back().text.starts_with("The following abbreviations are used:\n\tL - "));

    modal->AnswerNextFile(win::IDOK, "/photos/back.jpg");
    // The browse button asks for a jpg and puts the chosen path into 1020.
    Click(1021);
    EXPECT_EQ(modal->FileDialogs().back().defaultExt, "jpg");
    EXPECT_EQ(Text(1020), "/photos/back.jpg");

    const std::string path = (Folder() / "opened.csv").string();
    ASSERT_TRUE(document->WriteLayout(path));
    // Changing the word without saving shows that New replaces the layout with a fresh one whose
    // word is "Proof".
    document->GetLayout().SetOverprintWord("Unsaved");
    Click(1010);
    EXPECT_EQ(document->GetLayout().GetOverprintWord(), "Proof");
    // The file answer is queued before Open, and the opened path becomes the document's path.
    modal->AnswerNextFile(win::IDOK, path);
    Click(1011);
    EXPECT_EQ(document->GetPath(), path);
}

TEST_F(FormTest, PaperChoiceFillsTheSizeOrFreesTheEdits)
{
    auto* combo = form->GetDlgItem(1001);
    combo->SetCurSel(2); // A5
    // A5 at index 2 fills 2100 by 1480 and locks the height edit; index 10 unlocks it for a typed
    // size.
    form->OnPaperSelChange();
    EXPECT_EQ(Text(1004), "2100");
    EXPECT_EQ(Text(1005), "1480");
    EXPECT_TRUE(form->paperHeightEdit.IsReadOnly());
    combo->SetCurSel(10);
    form->OnPaperSelChange();
    EXPECT_FALSE(form->paperHeightEdit.IsReadOnly());
}

} // namespace
} // namespace formtest

namespace formtest {
namespace {

TEST_F(FormTest, ANudgeOrDragReloadsTheForm)
{
    Unit("PImage").SetX(77);
    // Both a nudge (false) and a drag (true) reload the form, so 1036 follows the unit's x.
    document->UnitMoved(false);
    EXPECT_EQ(Text(1036), "77");
    Unit("PImage").SetX(88);
    document->UnitMoved(true);
    EXPECT_EQ(Text(1036), "88");
}

TEST_F(FormTest, OptionsOkEmptiesTheImageCacheCancelLeavesIt)
{
    // A cache set to 3 slots shows whether the options dialog reset it: Cancel keeps 3, OK returns
    // it to kInitialSize.
    GetImageCache().SetSize(3, false);
    qttest::ScriptDialog<ProgramOptionsDlg>(
        *modal, ProgramOptionsDlg::IDD, [](ProgramOptionsDlg& d) { qttest::Click(d, win::IDCANCEL); });
    Click(1017);
    EXPECT_EQ(GetImageCache().GetSlotCount(), 3u);
    qttest::ScriptDialog<ProgramOptionsDlg>(
        *modal, ProgramOptionsDlg::IDD, [](ProgramOptionsDlg& d) { qttest::Click(d, win::IDOK); });
    Click(1017);
    EXPECT_EQ(GetImageCache().GetSlotCount(), ImageCache::kInitialSize);
}

} // namespace
} // namespace formtest

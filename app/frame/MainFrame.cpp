/*
 * The main window, with a dockable toolbar and keyboard accelerators for the file, edit and zoom
 * commands, and a static splitter that holds the drawing view on the left and the editing form on
 * the right. OnCreate builds the toolbar and the accelerators. OnCreateClient makes the two panes,
 * routes the view's extra-text clicks to the form, and marks the splitter as created. From then
 * on, each resize of the frame or the splitter lays the columns out again: the form's column keeps
 * its panel width and the view takes the rest. The zoom commands are passed to the view when it
 * exists.
 */
#include "app/frame/MainFrame.h"

#include "app/form/OrvanelForm.h"
#include "app/view/OrvanelView.h"
#include "platform/qt/fw/Accelerators.h"
#include "platform/qt/fw/CommandIds.h"
#include "platform/qt/fw/Docking.h"

#include <algorithm>

namespace {

// The buttons in toolbar order; the separator entry has empty text and each other entry holds two
// texts split at '\n'.
const fw::ToolBarButton kToolBarButtons[] = {
    { fw::ID_FILE_NEW, "Create a new document\nNew" },
    { fw::ID_FILE_OPEN, "Open an existing document\nOpen" },
    { fw::ID_FILE_SAVE, "Save the active document\nSave" },
    { fw::ID_SEPARATOR, "" },
    { fw::ID_EDIT_UNDO, "Undo the last action\nUndo" },
    { ID_ZOOM_IN, "Zoom in\nZoom In" },
    { ID_ZOOM_OUT, "Zoom out\nZoom Out" },
    { ID_FIT_TO_WINDOW, "Adjust zoom so layout fits the window\nFit To Window" },
    { ID_ZOOM_100, "Zoom to 100%\nZoom 100%" },
};

// Virtual-key flags, so the key fields below hold virtual-key codes such as 'N' or VK_INSERT.
constexpr win::BYTE kCtrl = fw::FVIRTKEY | fw::FCONTROL;
constexpr win::BYTE kShift = fw::FVIRTKEY | fw::FSHIFT;

// Some commands have two keys: Undo has Ctrl+Z and Alt+Backspace, and Copy, Cut and Paste have
// both a letter and an Insert or Delete form; F6 and Shift+F6 move between panes.
const fw::Accel kAccelerators[] = {
    { kCtrl, 'N', fw::ID_FILE_NEW },
    { kCtrl, 'O', fw::ID_FILE_OPEN },
    { kCtrl, 'S', fw::ID_FILE_SAVE },
    { kCtrl, 'P', fw::ID_FILE_PRINT },
    { kCtrl, 'U', ID_FORM_UPDATE },
    { kCtrl, 'Z', fw::ID_EDIT_UNDO },
    { fw::FVIRTKEY | fw::FALT, win::VK_BACK, fw::ID_EDIT_UNDO },
    { kCtrl, 'C', fw::ID_EDIT_COPY },
    { kCtrl, win::VK_INSERT, fw::ID_EDIT_COPY },
    { kCtrl, 'X', fw::ID_EDIT_CUT },
    { kShift, win::VK_DELETE, fw::ID_EDIT_CUT },
    { kCtrl, 'V', fw::ID_EDIT_PASTE },
    { kShift, win::VK_INSERT, fw::ID_EDIT_PASTE },
    { fw::FVIRTKEY, win::VK_F6, fw::ID_NEXT_PANE },
    { kShift, win::VK_F6, fw::ID_PREV_PANE },
};

// The narrowest the drawing view's column becomes.
constexpr int kMinViewWidth = 50;
// The form's column before the form has measured its panel.
constexpr int kInitialFormWidth = 250;

} // namespace

CMainFrame::CMainFrame()
{
    // The toolbar's zoom buttons are handled by the frame and passed on to the drawing view.
    OnCommand(ID_ZOOM_IN, &CMainFrame::OnZoomIn);
    OnCommand(ID_ZOOM_OUT, &CMainFrame::OnZoomOut);
    OnCommand(ID_FIT_TO_WINDOW, &CMainFrame::OnFitToWindow);
    OnCommand(ID_ZOOM_100, &CMainFrame::OnZoom100);
}

int CMainFrame::OnCreate()
{
    // Window creation stops when the base creation returns -1 or the toolbar cannot be made or
    // loaded.
    if (fw::FrameWnd::OnCreate() == -1)
        return -1;
    // No menu bar: none is ever made.
    if (!toolBar_.CreateEx(this) || !toolBar_.LoadToolBar(":/fw/MainToolBar.png", kToolBarButtons))
        return -1;
    // The toolbar has its gripper: it docks at any side and floats; it starts at the top.
    fw::EnableDocking(toolBar_, fw::CBRS_ALIGN_ANY);
    fw::DockControlBar(*this, toolBar_, fw::AFX_IDW_DOCKBAR_TOP);
    LoadAccelTable(kAccelerators);
    return 0;
}

win::BOOL CMainFrame::OnCreateClient(fw::CreateContext& context)
{
    // The frame's size at this moment; a frame 1000 wide gives the view 750 and the form 250.
    const int w = width();
    const int h = height();
    // One row and two columns: the view at (0,0) and the form at (0,1), the panes GetLayoutView
    // and GetFormView look up; any failure makes frame creation fail.
    if (!splitter_.CreateStatic(this, 1, 2)
        || !splitter_.CreateView(
            0, 0, [] { return std::make_unique<COrvanelView>(); }, { w - kInitialFormWidth, h }, context)
        || !splitter_.CreateView(
            0, 1, [] { return std::make_unique<COrvanelForm>(); }, { kInitialFormWidth, h }, context))
        return win::FALSE;
    // A click on an extra text in the view selects it in the form, through the frame.
    if (COrvanelView* view = GetLayoutView())
        view->SetExtraTextClicked([this](int n) { SelectFormExtraText(n); });
    // A toolbar docked at a side, or taken away from it, changes the splitter's width and not the
    // frame's.
    splitter_.SetResizeHandler([this] {
        if (!isMinimized())
            LayOutColumns();
    });
    // Set last: OnSize does not lay out the columns until the panes exist.
    splitterCreated_ = true;
    return win::TRUE;
}

void CMainFrame::OnSize(win::UINT type, int cx, int cy)
{
    fw::FrameWnd::OnSize(type, cx, cy);
    // Nothing is laid out while minimized or before OnCreateClient has made the panes.
    if (type == win::SIZE_MINIMIZED || !splitterCreated_)
        return;
    LayOutColumns();
}

void CMainFrame::LayOutColumns()
{
    // The splitter's own width: the frame's less a toolbar docked at its left or right side.
    const COrvanelForm* form = GetFormView();
    // Before the form exists, its column is kInitialFormWidth wide.
    const int formWidth = form != nullptr ? form->GetPanelWidthWithMargin() : kInitialFormWidth;
    // The view gets what the form leaves, but never less than 50: a splitter 600 wide with a 280
    // form gives 320, and one 300 wide gives 50, not 20.
    splitter_.SetColumnInfo(0, std::max(splitter_.width() - formWidth, kMinViewWidth), kMinViewWidth);
    splitter_.RecalcLayout();
}

COrvanelView* CMainFrame::GetLayoutView() const
{
    // Null when that pane is missing or is not the drawing view; every caller checks for it.
    return dynamic_cast<COrvanelView*>(splitter_.GetPane(0, 0));
}

COrvanelForm* CMainFrame::GetFormView() const
{
    // Null when that pane is missing or is not the form.
    return dynamic_cast<COrvanelForm*>(splitter_.GetPane(0, 1));
}

void CMainFrame::SelectFormExtraText(int n)
{
    if (COrvanelForm* form = GetFormView())
        form->SelectExtraText(n);
}

void CMainFrame::OnZoomIn()
{
    // The zoom commands do nothing when there is no drawing view.
    if (COrvanelView* view = GetLayoutView())
        view->ZoomIn();
}

void CMainFrame::OnZoomOut()
{
    if (COrvanelView* view = GetLayoutView())
        view->ZoomOut();
}

void CMainFrame::OnFitToWindow()
{
    if (COrvanelView* view = GetLayoutView())
        view->ZoomToFit();
}

void CMainFrame::OnZoom100()
{
    if (COrvanelView* view = GetLayoutView())
        view->Zoom100();
}

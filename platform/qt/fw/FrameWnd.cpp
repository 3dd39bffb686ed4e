/*
 * A main window that holds a document's view and sends commands from menu actions and accelerator
 * keys along a chain. LoadFrame keeps the create context only while OnCreate and OnCreateClient
 * build a view as the central widget; InitialUpdateFrame then runs the initial update of the
 * document's views in this frame and shows the window. OnCmdMsg tries the active view, then the
 * frame's own handlers, then the application. The active view follows focus changes across the
 * application. An application-wide event filter lets the frame's accelerators take a key before
 * the focused control does.
 */
#include "platform/qt/fw/FrameWnd.h"

#include "platform/qt/Cp1252.h"
#include "platform/qt/fw/CmdUI.h"
#include "platform/qt/fw/CommandIds.h"
#include "platform/qt/fw/Document.h"
#include "platform/qt/fw/Guard.h"
#include "platform/qt/fw/SingleDocTemplate.h"
#include "platform/qt/fw/SplitterWnd.h"
#include "platform/qt/fw/View.h"
#include "platform/qt/fw/WinApp.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScreen>

namespace fw {

FrameWnd::FrameWnd()
{
    // The connection is kept so the destructor can cut it, because the lambda captures this.
    focusConnection_ = QObject::connect(
        qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { TrackFocus(now); });
    // F6 and Shift+F6 move between the panes of a splitter client.
    for (const bool previous : { false, true })
        OnCommand(previous ? ID_PREV_PANE : ID_NEXT_PANE, [this, previous] {
            if (auto* splitter = dynamic_cast<SplitterWnd*>(centralWidget()))
                splitter->ActivateNext(previous);
        });
    // The filter is on the whole application because key events reach the focused child;
    // eventFilter keeps only those whose window is this frame.
    qApp->installEventFilter(this);
}

FrameWnd::~FrameWnd()
{
    qApp->removeEventFilter(this);
    QObject::disconnect(focusConnection_);
}

win::BOOL FrameWnd::LoadFrame(win::UINT idResource, CreateContext* context)
{
    idResource_ = idResource;
    // context_ is set only for the length of LoadFrame: OnCreate reads it, and it is reset before
    // any later call.
    context_ = context;
    if (context != nullptr)
        document_ = context->m_pCurrentDoc;
    // The size the original platform gives a new main window: three quarters of the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 3 / 4);
    const int created = OnCreate();
    context_ = nullptr;
    // OnCreate gives -1 when OnCreateClient makes no view, and LoadFrame then fails.
    if (created == -1)
        return win::FALSE;
    OnUpdateFrameTitle();
    return win::TRUE;
}

int FrameWnd::OnCreate()
{
    // With no context there is no view to make, and creation still succeeds.
    if (context_ == nullptr)
        return 0;
    return OnCreateClient(*context_) ? 0 : -1;
}

win::BOOL FrameWnd::OnCreateClient(CreateContext& context)
{
    View* view = CreateView(context, this);
    if (view == nullptr)
        return win::FALSE;
    setCentralWidget(view);
    return win::TRUE;
}

View* FrameWnd::CreateView(CreateContext& context, QWidget* parent)
{
    if (!context.m_pNewViewClass)
        return nullptr;
    std::unique_ptr<View> made = context.m_pNewViewClass();
    if (!made)
        return nullptr;
    View* view = made.release(); // the parent widget owns it from here
    view->setParent(parent != nullptr ? parent : this);
    if (context.m_pCurrentDoc != nullptr)
        context.m_pCurrentDoc->AddView(view);
    return view;
}

void FrameWnd::InitialUpdateFrame(Document* document, win::BOOL makeVisible)
{
    if (document != nullptr) {
        // A copy: an initial update may add or remove views.
        const std::vector<View*> views = document->GetViews();
        for (View* view : views)
            if (view->GetParentFrame() == this)
                view->OnInitialUpdate();
        // If no view became active during the initial updates, the first of the document's views
        // in this frame is made active.
        if (activeView_ == nullptr)
            for (View* view : document->GetViews())
                if (view->GetParentFrame() == this) {
                    SetActiveView(view);
                    break;
                }
    }
    OnUpdateFrameTitle();
    if (makeVisible == win::FALSE)
        return;
    int showCommand = win::SW_SHOW;
    // An m_nCmdShow of -1 means it has been used. Only the main window's first showing takes it,
    // and every other showing uses SW_SHOW.
    if (WinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this && app->m_nCmdShow != -1) {
        showCommand = app->m_nCmdShow;
        app->m_nCmdShow = -1; // the first showing only
    }
    ShowWindow(showCommand);
}

win::BOOL FrameWnd::ShowWindow(int showCommand)
{
    const bool wasVisible = isVisible();
    if (showCommand == win::SW_HIDE)
        hide();
    else
        show();
    // The result is the visibility before the call, not whether it changed.
    return wasVisible ? win::TRUE : win::FALSE;
}

void FrameWnd::UpdateWindow()
{
    if (isVisible())
        repaint();
}

void FrameWnd::SetActiveView(View* view, win::BOOL notify)
{
    // With notify FALSE the view becomes active without taking the focus.
    activeView_ = view;
    if (view != nullptr && notify != win::FALSE)
        view->setFocus(Qt::OtherFocusReason);
}

Document* FrameWnd::GetActiveDocument() const
{
    if (activeView_ != nullptr && activeView_->GetDocument() != nullptr)
        return activeView_->GetDocument();
    return document_;
}

void FrameWnd::TrackFocus(QWidget* now)
{
    // The walk goes from the focused widget up through its parents, and the nearest View decides.
    // A view of another frame, or focus outside any view, leaves activeView_ as it was.
    for (QWidget* widget = now; widget != nullptr; widget = widget->parentWidget())
        if (auto* view = dynamic_cast<View*>(widget)) {
            if (view->GetParentFrame() == this)
                activeView_ = view;
            return;
        }
}

void FrameWnd::OnUpdateFrameTitle()
{
    const WinApp* app = AfxGetApp();
    const std::string appName = app != nullptr ? app->m_pszAppName : std::string();
    const Document* document = GetActiveDocument();
    // For example, a document titled "Plan.dat" under an application named "Editor" gives
    // "Plan.dat - Editor". Without a document, the title is the application's name alone.
    const std::string title = document != nullptr ? document->GetTitle() + " - " + appName : appName;
    setWindowTitle(FromCp1252(title));
}

bool FrameWnd::OnCmdMsg(win::UINT id, int code, CmdUI* ui, bool probe)
{
    if (activeView_ != nullptr && activeView_->OnCmdMsg(id, code, ui, probe))
        return true;
    if (HandleOwn(id, code, ui, probe))
        return true;
    WinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, code, ui, probe);
}

bool FrameWnd::SendCommand(win::UINT id)
{
    bool handled = false;
    GuardedCall([&] {
        CmdUI state(id);
        state.DoUpdate(*this);
        // The command goes out only if its update handler leaves it enabled. Otherwise handled
        // stays false.
        if (state.IsEnabled())
            handled = OnCmdMsg(id, CN_COMMAND);
    });
    return handled;
}

void FrameWnd::AddCommandAction(QAction* action, win::UINT id)
{
    if (action == nullptr)
        return;
    commandActions_.emplace_back(action, id);
    QObject::connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
}

void FrameWnd::LoadAccelTable(std::span<const Accel> table)
{
    for (const Accel& accel : table) {
        const QKeySequence keys = KeySequenceOf(accel);
        // Accelerator entries with no key sequence are skipped.
        if (keys.isEmpty())
            continue;
        // A command has one accelerator action. Further entries for the same command add their
        // keys as extra shortcuts of that action.
        QAction* action = GetAcceleratorAction(accel.cmd);
        if (action == nullptr) {
            action = new QAction(this); // owned by the frame
            // WindowShortcut makes the keys work anywhere in this frame's window.
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
            AddCommandAction(action, accel.cmd);
            acceleratorActions_.emplace_back(action, accel.cmd);
        }
        QList<QKeySequence> shortcuts = action->shortcuts();
        shortcuts.push_back(keys);
        action->setShortcuts(shortcuts);
    }
}

QAction* FrameWnd::GetAcceleratorAction(win::UINT id) const
{
    for (const auto& [action, command] : acceleratorActions_)
        if (command == id && action != nullptr)
            return action.data();
    return nullptr;
}

void FrameWnd::OnUpdateCmdUI()
{
    // Actions that have already been deleted are passed over.
    for (const auto& [action, id] : commandActions_)
        if (action != nullptr) {
            CmdUI ui(id, action.data());
            ui.DoUpdate(*this);
        }
}

QAction* FrameWnd::FrameCommandOfKey(const QKeyEvent& key)
{
    const QKeySequence pressed(key.keyCombination());
    for (const auto& [action, id] : acceleratorActions_) {
        // Copy, Cut and Paste do nothing in the frame: their keys stay with the focused control.
        if (action == nullptr || id == ID_EDIT_COPY || id == ID_EDIT_CUT || id == ID_EDIT_PASTE)
            continue;
        // A probe asks whether anything along the chain handles the command, without running it.
        // Keys with no handler are left to the control.
        if (!action->shortcuts().contains(pressed) || !OnCmdMsg(id, CN_COMMAND, nullptr, true))
            continue;
        // The action's state as the routing has it now: the focus may have moved to another view
        // since the last idle update.
        CmdUI ui(id, action.data());
        ui.DoUpdate(*this);
        return action.data();
    }
    return nullptr;
}

bool FrameWnd::eventFilter(QObject* watched, QEvent* event)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    // Only key presses and shortcut overrides on widgets in this frame's window are examined.
    // Everything else goes to the base filter.
    if ((!override && event->type() != QEvent::KeyPress) || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != this)
        return QMainWindow::eventFilter(watched, event);
    const QAction* action = FrameCommandOfKey(*static_cast<QKeyEvent*>(event));
    if (action == nullptr)
        return false;
    // The key of a disabled command reaches no shortcut and comes back as a key press: the
    // accelerator still takes it, so that the control does not act on it instead.
    if (!override)
        return !action->isEnabled();
    // Left unclaimed, the key goes to the frame's accelerator instead of the control.
    event->ignore();
    return true;
}

void FrameWnd::OnSize(win::UINT, int, int) { }

void FrameWnd::closeEvent(QCloseEvent* event)
{
    Document* document = GetActiveDocument();
    bool canClose = false; // a question that failed keeps the frame, and the work, where it is
    GuardedCall([&] { canClose = document == nullptr || document->CanCloseFrame(this); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Once the close is accepted, the template closes the frame later rather than inside its own
    // close event.
    if (document != nullptr && document->GetDocTemplate() != nullptr)
        document->GetDocTemplate()->CloseFrameLater(this);
}

void FrameWnd::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // A maximized window reports SIZE_MAXIMIZED and any other size reports SIZE_RESTORED.
    // Minimizing is reported from changeEvent with a size of zero.
    const win::UINT type = isMaximized() ? win::SIZE_MAXIMIZED : win::SIZE_RESTORED;
    GuardedCall([&] { OnSize(type, event->size().width(), event->size().height()); });
}

void FrameWnd::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        GuardedCall([&] { OnSize(win::SIZE_MINIMIZED, 0, 0); });
}

} // namespace fw

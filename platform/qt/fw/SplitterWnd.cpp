/*
 * Keeps a one-row QSplitter whose columns_ vector is indexed by column number, while the
 * QSplitter's own widget list holds only the columns that have a view, in column order.
 * CreateStatic must come first, since CreateView and ActivateNext need the frame it records. Views
 * are made through the frame's CreateView with the splitter as parent, and RecalcLayout turns each
 * column's ideal and minimum widths into the list given to setSizes.
 */
#include "platform/qt/fw/SplitterWnd.h"

#include "platform/qt/fw/FrameWnd.h"
#include "platform/qt/fw/Guard.h"
#include "platform/qt/fw/View.h"

#include <QList>

#include <algorithm>
#include <memory>

namespace fw {

SplitterWnd::SplitterWnd()
    : QSplitter(Qt::Horizontal)
{
    // The user cannot drag a pane down to zero width.
    setChildrenCollapsible(false);
}

win::BOOL SplitterWnd::CreateStatic(FrameWnd* parent, int rows, int columns)
{
    // Any row count but 1 fails, as does a column count below 1.
    if (parent == nullptr || rows != 1 || columns < 1)
        return win::FALSE;
    frame_ = parent;
    columns_.assign(static_cast<std::size_t>(columns), Column {});
    parent->setCentralWidget(this); // the frame owns the splitter from here
    return win::TRUE;
}

win::BOOL SplitterWnd::CreateView(
    int row, int column, const ViewFactory& viewClass, win::SIZE initial, CreateContext& context)
{
    if (frame_ == nullptr || row != 0 || column < 0 || column >= GetColumnCount()
        || columns_[static_cast<std::size_t>(column)].view != nullptr)
        return win::FALSE;
    CreateContext paneContext = context;
    paneContext.m_pNewViewClass = viewClass;
    // The copy carries the pane's factory, so the caller's context keeps its own factory; the
    // splitter becomes the view's parent.
    View* view = frame_->CreateView(paneContext, this);
    if (view == nullptr)
        return win::FALSE;
    // Panes keep their column's order whatever order they are made in.
    int at = 0;
    // The splitter index is the count of filled columns to the left: with columns 0 and 2 filled,
    // filling column 1 inserts at index 1, between them.
    for (int c = 0; c < column; ++c)
        if (columns_[static_cast<std::size_t>(c)].view != nullptr)
            ++at;
    insertWidget(at, view);
    // The size's cx becomes the ideal width; the minimum stays 0 until SetColumnInfo.
    columns_[static_cast<std::size_t>(column)] = { view, initial.cx, 0 };
    return win::TRUE;
}

View* SplitterWnd::GetPane(int row, int column) const
{
    if (row != 0 || column < 0 || column >= GetColumnCount())
        return nullptr;
    return columns_[static_cast<std::size_t>(column)].view;
}

void SplitterWnd::DeleteView(int row, int column)
{
    View* const view = GetPane(row, column);
    if (view == nullptr)
        return;
    // The column is cleared before the view is destroyed, so GetPane no longer returns it.
    columns_[static_cast<std::size_t>(column)].view = nullptr;
    // The splitter let go of it: destroying the widget takes it out of the splitter, the
    // document's views and the frame's active view.
    std::unique_ptr<View> owned(view);
}

void SplitterWnd::SetColumnInfo(int column, int ideal, int minimum)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    Column& info = columns_[static_cast<std::size_t>(column)];
    info.ideal = ideal;
    // A negative minimum is taken as 0.
    info.minimum = std::max(0, minimum);
    if (info.view != nullptr)
        info.view->setMinimumWidth(info.minimum);
}

void SplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const
{
    current = 0;
    minimum = 0;
    if (column < 0 || column >= GetColumnCount())
        return;
    const Column& info = columns_[static_cast<std::size_t>(column)];
    // The width the view has now, not its ideal width.
    current = info.view != nullptr ? info.view->width() : 0;
    minimum = info.minimum;
}

void SplitterWnd::RecalcLayout()
{
    QList<int> widths;
    // The space for panes: the splitter's width less one handle between each pair of widgets; for
    // a width of 800, handles of 5 and two panes, 795.
    int left = width() - handleWidth() * std::max(0, count() - 1);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].view == nullptr)
            continue;
        // The last column takes what the others left: 795 with an ideal of 545 for column 0 gives
        // column 1 a width of 250.
        const bool last = c + 1 == columns_.size();
        const int wanted = last ? left : std::max(columns_[c].ideal, columns_[c].minimum);
        // A column the others leave no room for gets 0 rather than a negative width.
        const int given = std::max(0, wanted);
        widths.push_back(given);
        left -= given;
    }
    setSizes(widths);
}

void SplitterWnd::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    if (resized_)
        GuardedCall(resized_);
}

void SplitterWnd::ActivateNext(bool previous)
{
    std::vector<View*> panes;
    for (const Column& column : columns_)
        if (column.view != nullptr)
            panes.push_back(column.view);
    if (panes.empty() || frame_ == nullptr)
        return;
    // An active view that is not one of the panes, or none, counts as the first pane.
    const auto current = std::find(panes.begin(), panes.end(), frame_->GetActiveView());
    const int count = static_cast<int>(panes.size());
    const int index = current == panes.end() ? 0 : static_cast<int>(current - panes.begin());
    // Adding count - 1 steps back one without a negative remainder: with 2 panes at index 0,
    // previous gives (0 + 1) % 2 = 1.
    const int next = (index + (previous ? count - 1 : 1)) % count;
    View* view = panes[static_cast<std::size_t>(next)];
    frame_->SetActiveView(view, win::FALSE);
    if (view->focusPolicy() != Qt::NoFocus) {
        view->setFocus(Qt::TabFocusReason);
        return;
    }
    // A form: its first control that takes the focus.
    for (QWidget* child : view->findChildren<QWidget*>())
        if ((child->focusPolicy() & Qt::TabFocus) != 0 && child->isEnabled() && child->isVisibleTo(view)) {
            // Only a child that takes Tab focus, is enabled and would be visible with the view
            // qualifies; when none does, the focus stays where it was.
            child->setFocus(Qt::TabFocusReason);
            return;
        }
}

} // namespace fw

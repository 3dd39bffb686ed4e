/*
 * Builds a frame's toolbar in one call: it creates the bar in the frame, names it after the id,
 * shows it by WS_VISIBLE, loads the button strip, and adds the given and flat styles.
 */
#include "util/window/ToolBarFunctions.h"

#include "platform/qt/fw/FrameWnd.h"

std::string ToolBarResourceName(win::UINT id)
{
    return ":/toolbars/" + std::to_string(id) + ".png";
}

bool CreateToolBar(fw::FrameWnd* parent, fw::ToolBar& toolBar, win::UINT id, std::string_view stripResource,
    std::span<const fw::ToolBarButton> buttons, win::DWORD windowStyle, win::DWORD barStyle)
{
    if (!toolBar.CreateEx(parent))
        return false;
    // An id of 7 gives the object name "toolbar-7" and, when no strip is given, the resource
    // ":/toolbars/7.png".
    toolBar.setObjectName(QString::fromStdString("toolbar-" + std::to_string(id)));
    toolBar.setVisible((windowStyle & WS_VISIBLE) != 0);
    const std::string strip = stripResource.empty() ? ToolBarResourceName(id) : std::string(stripResource);
    if (toolBar.LoadToolBar(strip, buttons) == win::FALSE)
        return false;
    toolBar.SetBarStyle(toolBar.GetBarStyle() | barStyle | fw::TBSTYLE_FLAT);
    return true;
}

// The state dump: what a script's `dump` prints, for tests to check.
#include <cstdio>

#include <nlohmann/json.hpp>

#include "gdi/graphics.h"
#include "host/cp1252.h"
#include "host/desktop.h"
#include "kernel/clock.h"
#include "kernel/module_loader.h"
#include "kernel/scheduler.h"
#include "system/system.h"
#include "user/activation.h"
#include "user/hooks.h"
#include "user/input.h"
#include "user/list_box_state.h"
#include "user/menu.h"
#include "user/window_manager.h"

namespace win16::host {

using nlohmann::json;

// Edges, not a size: right and bottom lie one past the last pixel, so a 10 by 10 box at the origin
// prints as [0, 0, 10, 10].
static json RectJson(const RECT& r) { return json::array({r.left, r.top, r.right, r.bottom}); }

// Bytes print in memory order, two lower-case digits each, so 0x12 followed by 0x34 gives "1234".
// No bytes give an empty string.
static std::string HexBytes(const std::vector<BYTE>& bytes) {
    std::string text;
    // Two digits and the closing zero; a BYTE never needs more.
    char pair[3];
    for (BYTE b : bytes) {
        std::snprintf(pair, sizeof pair, "%02x", b);
        text += pair;
    }
    return text;
}

static json MenuJson(const std::vector<MenuItemView>& items) {
    // An explicit array makes an empty menu print as [] where a default json value would print
    // null.
    json list = json::array();
    for (const MenuItemView& item : items) {
        // Text goes through UTF-8 because the json library refuses to print strings that are not
        // valid UTF-8. The recursion into item.items ends at an item with no entries below it.
        list.push_back(json{
            {"text", Utf8FromCp1252(item.text)},
            {"id", item.id},
            {"rect", RectJson(item.rect)},
            {"checked", item.checked},
            {"grayed", item.grayed},
            {"items", MenuJson(item.items)},
        });
    }
    return list;
}

// The menu bar of a window, or the items of an open pop-up menu.
static json WindowMenuJson(const Window& window) {
    // A window of the menu class is described whatever its own menu field holds; any other window
    // needs a menu and must not be a child.
    const bool popup = window.windowClass != nullptr && window.windowClass->name == kMenuClassName;
    if (!popup && (window.menu == 0 || window.IsChild())) return json::array();
    return MenuJson(ViewMenusOf(window));
}

// A list box's entries, its selection (-1 for none) and the entry at its top.
static json ListBoxJson(const ListBoxState& list) {
    json entries = json::array();
    for (const ListBoxEntry& entry : list.entries) entries.push_back(Utf8FromCp1252(entry.text));
    return json{{"items", entries}, {"selected", list.selection}, {"top", list.top}};
}

// Describes the window and, by recursion, its whole subtree. Each handle in children must name a
// window that Find knows, since the result is used directly.
static json WindowJson(const WindowManager& windows, const Window& window) {
    json children = json::array();
    for (HWND child : window.children) children.push_back(WindowJson(windows, *windows.Find(child)));
    json described = json{
        {"hwnd", window.handle},
        {"class", Utf8FromCp1252(window.windowClass->name)},
        {"title", Utf8FromCp1252(window.title)},
        {"task", window.task},
        {"rect", RectJson(windows.WindowRectOnScreen(window))},
        {"client", RectJson(windows.ClientRectOnScreen(window))},
        {"style", window.style},
        {"visible", windows.IsReallyVisible(window)},
        {"iconic", window.IsMinimized()},
        {"zoomed", window.IsMaximized()},
        {"topmost", window.IsTopmost()},
        {"enabled", !window.IsDisabled()},
        {"owner", window.owner},
        {"id", window.id},
        {"extra", HexBytes(window.extra)},
        {"menu", WindowMenuJson(window)},
        {"children", children},
    };
    // The pointer form of any_cast gives null for another type instead of throwing, so the "list"
    // key appears just for windows whose built-in state is a list box.
    if (const auto* list = std::any_cast<ListBoxState>(&window.builtinState)) described["list"] = ListBoxJson(*list);
    return described;
}

static json TasksJson(System& system) {
    json tasks = json::array();
    for (const auto& [handle, task] : system.scheduler().Tasks()) {
        // System tasks are left out, so a script sees program tasks alone.
        if (task->IsSystemTask()) continue;
        // A finished task still held by the scheduler stays listed with running false. An exit
        // code of 0 prints as 0 and a missing one as null, so the two can be told apart.
        tasks.push_back(json{
            {"id", handle},
            {"module", Utf8FromCp1252(task->ModuleName())},
            {"running", task->State() != TaskState::Finished},
            {"exit_code", task->ExitCode() ? json(*task->ExitCode()) : json(nullptr)},
        });
    }
    return tasks;
}

// Where the pointer stands, and the shape the window under it chose.
static json PointerJson(System& system) {
    const POINT point = system.input().CursorPosition();
    const PointerShape shape = PointerShapeOf(system.input().CursorShape());
    return json{{"x", point.x}, {"y", point.y}, {"shape", PointerShapeName(shape)}};
}

// Top-level windows keep the order TopLevelWindows gives, each with its children nested inside.
// Active, focus and capture are bare handles to match against the hwnd values in that tree; 0
// matches no window.
json DumpState(System& system) {
    const WindowManager& windows = system.windows();
    json topLevel = json::array();
    for (HWND handle : windows.TopLevelWindows()) topLevel.push_back(WindowJson(windows, *windows.Find(handle)));
    // This json type sorts its keys, so the printed order is alphabetical and not the order
    // written here.
    return json{
        {"time", system.clock().Now()},
        {"screen", json{{"width", windows.ScreenWidth()}, {"height", windows.ScreenHeight()}}},
        {"active", system.activation().active},
        {"focus", system.activation().focus},
        {"capture", system.activation().capture},
        {"pointer", PointerJson(system)},
        {"tasks", TasksJson(system)},
        {"hooks", json{{"mouse", system.hooks().CountOf(WH_MOUSE)}, {"cbt", system.hooks().CountOf(WH_CBT)}}},
        {"gdi_objects", system.graphics().LiveObjectCount()},
        {"windows", topLevel},
    };
}

}  // namespace win16::host

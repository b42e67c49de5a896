// The host build's drag and drop: registered targets by window, and drags
// played from a script.
#include "platform/DragDrop.h"
#include "platform/System.h"
#include "platform/headless/Headless.h"
#include "platform/headless/HeadlessInternal.h"

#include <map>

namespace {

// Keeps one process-wide record of the drop targets registered per window and of a test's drag
// script, and plays that script when the code under test starts a drag. A test calls ScriptDrag
// first. PlatformDoDragDrop then takes the script, walks its steps through the handlers' enter,
// over and leave callbacks, and drops or cancels at the end. The answer, the offered formats and
// the count of drags stay readable through the Headless accessors. SetOleInitialised(false) makes
// both registration and dragging fail.
struct DragState {
    std::map<HWND, CDropTargetHandler*> targets;
    std::vector<Headless::DragStep> script;
    bool scripted = false;
    bool drop = true;
    bool ole = true;
    DragFormats lastFormats;
    DWORD lastEffect = kDropEffectNone;
    int drags = 0;
    // Set while a script is being played, so a drag started from inside a handler returns no
    // effect at once instead of playing nested.
    bool dragging = false;
};

DragState& DragDropState()
{
    static DragState state;
    return state;
}

// Registration refuses a null window, so a step over NULL always finds no handler and counts as
// over no target.
CDropTargetHandler* HandlerOf(HWND hwnd)
{
    auto found = DragDropState().targets.find(hwnd);
    return found != DragDropState().targets.end() ? found->second : nullptr;
}

}  // namespace

namespace headless {

void ResetDragDrop()
{
    DragState& d = DragDropState();
    d.script.clear();
    d.scripted = false;
    d.drop = true;
    d.ole = true;
    d.lastFormats.clear();
    d.lastEffect = kDropEffectNone;
    d.drags = 0;
}

}  // namespace headless

// A window already registered keeps its first handler; a second handler is refused until the
// window is revoked.
BOOL PlatformRegisterDropTarget(HWND hWnd, CDropTargetHandler* pHandler)
{
    DragState& d = DragDropState();
    if (!d.ole || hWnd == nullptr || pHandler == nullptr || !IsWindow(hWnd) || d.targets.count(hWnd) != 0)
        return FALSE;
    d.targets[hWnd] = pHandler;
    return TRUE;
}

void PlatformRevokeDropTarget(HWND hWnd)
{
    DragDropState().targets.erase(hWnd);
}

DWORD PlatformDoDragDrop(const DragFormats& formats, DWORD dwAllowedEffects)
{
    DragState& d = DragDropState();
    ++d.drags;
    d.lastFormats = formats;
    d.lastEffect = kDropEffectNone;
    if (!d.ole || d.dragging || !d.scripted)
        return kDropEffectNone;
    // The script is used once; a drag started inside a handler finds none.
    const std::vector<Headless::DragStep> steps = d.script;
    const bool drop = d.drop;
    d.script.clear();
    d.scripted = false;
    d.dragging = true;

    CMemoryDropData data(formats);
    HWND current = nullptr;
    DWORD effect = kDropEffectNone;
    for (const Headless::DragStep& step : steps) {
        // A window destroyed during the drag is no target any more.
        if (current != nullptr && HandlerOf(current) == nullptr)
            current = nullptr;
        CDropTargetHandler* handler = HandlerOf(step.hwnd);
        // Moving to another window, or to NULL, sends OnDragLeave to the old target and
        // OnDragEnter to the new one. A step over an unregistered window leaves no target and no
        // effect.
        if (step.hwnd != current) {
            if (CDropTargetHandler* old = HandlerOf(current))
                old->OnDragLeave();
            current = handler != nullptr ? step.hwnd : nullptr;
            effect = handler != nullptr
                         ? handler->OnDragEnter(&data, step.keys, CPoint(step.point.x, step.point.y))
                         : kDropEffectNone;
        } else if (handler != nullptr) {
            effect = handler->OnDragOver(&data, step.keys, CPoint(step.point.x, step.point.y));
        }
        // Each answer is cut to the allowed effects; a handler offering two effects where only one
        // is allowed keeps that one.
        effect &= dwAllowedEffects;
    }
    DWORD result = kDropEffectNone;
    CDropTargetHandler* target = HandlerOf(current);
    if (target != nullptr) {
        // steps.back() exists because a script is only marked as scripted when it has steps. A
        // zero effect cancels with OnDragLeave even when a drop was scripted.
        if (drop && effect != kDropEffectNone) {
            const POINT at = steps.back().point;
            if (target->OnDrop(&data, effect, CPoint(at.x, at.y)))
                result = effect;
        } else {
            target->OnDragLeave();
        }
    }
    d.dragging = false;
    d.lastEffect = result;
    return result;
}

namespace Headless {

// Replaces any script not yet played; an empty list leaves no script, so the next drag is
// cancelled at once.
void ScriptDrag(const std::vector<DragStep>& steps, bool drop)
{
    DragDropState().script = steps;
    DragDropState().scripted = !steps.empty();
    DragDropState().drop = drop;
}

DragFormatsRecord LastDragFormats()
{
    return DragDropState().lastFormats;
}

DWORD LastDragEffect()
{
    return DragDropState().lastEffect;
}

int DragCount()
{
    return DragDropState().drags;
}

CDropTargetHandler* DropTargetOf(HWND hwnd)
{
    return HandlerOf(hwnd);
}

size_t DropTargetCount()
{
    return DragDropState().targets.size();
}

void SetOleInitialised(bool on)
{
    DragDropState().ole = on;
}

}  // namespace Headless
